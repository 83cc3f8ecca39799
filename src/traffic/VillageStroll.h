#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <vector>

class NavMeshAgent;
class ThirdPersonCharacter;

// A villager walking round a few places on the walkable surface, pausing at
// each. A bus that comes within kNotice metres it steps aside from (kStepAside
// metres away from the line the bus drives on) and watches; once the bus is
// kPassed metres off it walks on to where it was going.
class VillageStroll : public Behaviour {
    COMPONENT(VillageStroll)
public:
    std::vector<Vector3> places;
    float pause = 3.f; // seconds at each place
    Ref<NavMeshAgent> agent;
    Ref<ThirdPersonCharacter> walker;
    static constexpr float kNotice = 10.f, kStepAside = 2.5f, kPassed = 16.f;
    static constexpr float kAsideSeconds = 2.f; // at most, walking aside
    bool Watching() const { return watching_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Walk();
    // Keeps out of the bus's way while it is near; false when it is not.
    bool WatchTheBus();
    bool watching_ = false, turnedByAgent_ = true;
    float aside_ = 0.f;        // seconds since it began to step aside
    float walkingSpeed_ = 0.f; // its agent's, while it stands
    size_t next_ = 0;
    float waited_ = 0.f;
};
