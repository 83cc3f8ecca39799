#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <vector>

class NavMeshAgent;
class ThirdPersonCharacter;

// A villager walking round a few places on the walkable surface, pausing at
// each.
class VillageStroll : public Behaviour {
    COMPONENT(VillageStroll)
public:
    std::vector<Vector3> places;
    float pause = 3.f; // seconds at each place
    Ref<NavMeshAgent> agent;
    Ref<ThirdPersonCharacter> walker;

protected:
    void Start() override;
    void Update() override;

private:
    size_t next_ = 0;
    float waited_ = 0.f;
};
