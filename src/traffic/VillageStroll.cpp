#include "traffic/VillageStroll.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "traffic/ThirdPersonCharacter.h"

void VillageStroll::Start() {
    if (agent && !places.empty()) agent->SetDestination(places[0]);
}

void VillageStroll::Update() {
    if (!agent || places.empty()) return;
    Vector3 v = agent->desiredVelocity();
    if (walker) walker->Move(agent->speed > 0.f ? v / agent->speed : Vec3::zero);
    if (agent->pathPending() || agent->remainingDistance() > 0.6f) return;
    waited_ += Time::deltaTime;
    if (waited_ < pause) return;
    waited_ = 0.f;
    next_ = (next_ + 1) % places.size();
    agent->SetDestination(places[next_]);
}
