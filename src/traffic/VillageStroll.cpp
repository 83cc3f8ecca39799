/*
 * Each frame the watch for the bus is asked first, and the round of places goes on only when it
 * returns false. Both steer the same agent, so the watch keeps the agent's rotation flag and
 * walking speed and gives them back once the bus is gone. The current place's index stays
 * untouched meanwhile, so the interrupted leg resumes.
 */
#include "traffic/VillageStroll.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "traffic/ThirdPersonCharacter.h"

void VillageStroll::Start() {
    if (agent && !places.empty()) agent->SetDestination(places[0]);
}

void VillageStroll::Update() {
    if (!agent || places.empty()) return;
    if (WatchTheBus()) return;
    Walk();
    // The pause counts only within 0.6 of the place and with no path pending. A passing bus halts
    // the count without clearing it.
    if (agent->pathPending() || agent->remainingDistance() > 0.6f) return;
    waited_ += Time::deltaTime;
    if (waited_ < pause) return;
    waited_ = 0.f;
    next_ = (next_ + 1) % places.size();
    agent->SetDestination(places[next_]);
}

void VillageStroll::Walk() {
    const Vector3 v = agent->desiredVelocity();
    // Scaled by the agent's speed, so moving at full speed gives length 1; a standing agent would
    // divide by zero.
    if (walker) walker->Move(agent->speed > 0.f ? v / agent->speed : Vec3::zero);
}

bool VillageStroll::WatchTheBus() {
    auto gs = GameplayScript::instance;
    const Transform* bus = gs && gs->Player ? &gs->Player->transform() : nullptr;
    const Vector3 me = transform().position(), at = bus ? bus->position() : me;
    const float d = glm::length(Vector2(at.x - me.x, at.z - me.z));
    // Two distances keep it from flickering between states: at 12 metres it stays in whichever it
    // was in.
    if (!watching_) {
        if (!bus || d > kNotice) return false;
        watching_ = true;
        turnedByAgent_ = agent->updateRotation;
        aside_ = 0.f;
        // Aside, away from the line the bus drives on, on its own side.
        Vector3 side = bus->right();
        side.y = 0.f;
        // With the bus tipped on its side the right axis has no ground part, and normalizing it
        // would fail.
        if (glm::length(side) < 1e-4f) side = Vec3::right;
        side = glm::normalize(side);
        if (glm::dot(me - at, side) < 0.f) side = -side;
        agent->SetDestination(me + side * kStepAside);
    } else if (!bus || d > kPassed) {
        watching_ = false;
        agent->updateRotation = turnedByAgent_;
        if (agent->speed == 0.f) agent->speed = walkingSpeed_;
        agent->SetDestination(places[next_]);
        return false;
    }
    // On its way aside, for a moment at most (the walkable surface may end
    // before the place aside does).
    aside_ += Time::deltaTime;
    if (aside_ < kAsideSeconds && (agent->pathPending() || agent->remainingDistance() > 0.3f)) {
        Walk();
        return true;
    }
    // Stands aside and watches it (turned by hand, not by its agent).
    if (agent->speed > 0.f) walkingSpeed_ = agent->speed;
    // The test above keeps later standing frames from storing this zero as the walking speed.
    agent->speed = 0.f;
    if (walker) walker->Move(Vec3::zero);
    agent->updateRotation = false;
    if (d > 1e-3f)
        transform().SetRotation(Quat::LookRotation(Vector3(at.x - me.x, 0.f, at.z - me.z)));
    return true;
}
