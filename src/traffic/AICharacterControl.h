#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include <limits>
#include <vector>

class Animator;
class NavMeshAgent;
class ThirdPersonCharacter;

// A pedestrian: wanders between random points of the walkable surface,
// waits at the kerb of a zebra crossing until it shows walk, stands and
// faces the player's bus while it is within kReactDistance, and goes limp,
// cries out and is removed when the bus hits it.
class AICharacterControl : public Behaviour {
    COMPONENT(AICharacterControl)
public:
    static constexpr float kReactDistance = 5.f;
    static constexpr float kCorpseSeconds = 8.f;
    static constexpr float kLimpSeconds = 0.4f;
    static constexpr float kKerbLookAhead = 0.8f; // metres along the path checked for a crossing
    // The agent speed it walks on at once it has stood to watch the bus.
    static constexpr float kWalkOnSpeed = 1.f;

    Ref<NavMeshAgent> agent;
    Ref<ThirdPersonCharacter> character;
    Ref<Transform> playerRoot; // root of the ragdoll bodies and colliders
    std::vector<AudioClipPtr> deathSoundClips;
    Vector3 minBoundsPoint{0, 0, 0}, maxBoundsPoint{0, 0, 0};
    float boundsSize = -std::numeric_limits<float>::infinity();
    Ref<GameObject> Emoji;
    Ref<GameObject> Shadow;
    Ref<Animator> m_Animator;
    float DistanceFromPlayer = 0.f;
    Vector3 TPSOffset{0, 0, 0};
    bool findTarget = false, CheckPlayerWalk = false;

    // The speed the pedestrian walks at while the bus is away: the agent's
    // speed when it first ticks (after its body was chosen), negative until
    // then; kWalkOnSpeed once the bus has come near.
    float walkSpeed = -1.f;

    bool hit() const { return hit_; }

protected:
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

private:
    void SetRandomDestination();
    bool React(Vector3 busPosition); // whether the bus is near
    // Whether the path leads onto a crossing that does not show walk; marks
    // the crossing the pedestrian stands on as occupied.
    bool HeldAtCrossing();
    Routine HitByBus();
    bool hit_ = false;
};
