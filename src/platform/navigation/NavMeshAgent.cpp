/*
 * Ties a component to a slot in the surface's crowd: enabling takes a slot, disabling or
 * destroying gives it back, and the motion queries go through index_. An index of -1 means off the
 * surface, where those queries return neutral values and SetDestination refuses.
 */
#include "platform/navigation/NavMeshAgent.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavMeshSurface.h"
#include <limits>

NavMeshAgent::NavMeshAgent(const NavMeshAgent& o) : Behaviour(o) {
    *this = o;
}

NavMeshAgent& NavMeshAgent::operator=(const NavMeshAgent& o) {
    Behaviour::operator=(o);
    NavMeshAgentSettings::operator=(o);
    // index_ is left alone: an agent already in a crowd keeps its slot and surface when assigned
    // to, or the slot could no longer be given back.
    if (index_ < 0) surface_ = nullptr;
    destination_ = Vector3(0);
    hasPath_ = false;
    appliedSpeed_ = appliedAcceleration_ = -1.f;
    return *this;
}

void NavMeshAgent::OnEnable() {
    surface_ = gameObject()->scene() ? gameObject()->scene()->GetSystem<NavMeshSurface>() : nullptr;
    if (surface_) index_ = surface_->AddAgent(*this, transform().position());
    hasPath_ = false;
}

void NavMeshAgent::OnDisable() {
    Leave();
}

void NavMeshAgent::OnDestroy() {
    Leave();
}

void NavMeshAgent::Leave() {
    if (surface_ && index_ >= 0) surface_->RemoveAgent(index_);
    // Clearing index_ keeps a second call, as when OnDestroy follows OnDisable, from removing the
    // slot twice.
    index_ = -1;
    hasPath_ = false;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!surface_ || index_ < 0 || !surface_->RequestTarget(index_, target)) return false;
    destination_ = target;
    hasPath_ = true;
    return true;
}

void NavMeshAgent::ResetPath() {
    if (surface_ && index_ >= 0) surface_->ResetTarget(index_);
    hasPath_ = false;
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!surface_) return false;
    if (index_ < 0)
        index_ = surface_->AddAgent(*this, position);
    else
        surface_->Teleport(index_, *this, position);
    hasPath_ = false;
    return index_ >= 0;
}

bool NavMeshAgent::pathPending() const {
    return index_ >= 0 && surface_->PathPending(index_);
}

Vector3 NavMeshAgent::desiredVelocity() const {
    return index_ >= 0 ? surface_->DesiredVelocity(index_) : Vector3(0);
}

Vector3 NavMeshAgent::velocity() const {
    return index_ >= 0 ? surface_->Velocity(index_) : Vector3(0);
}

Vector3 NavMeshAgent::steeringTarget() const {
    return index_ >= 0 ? surface_->SteeringTarget(index_) : transform().position();
}

float NavMeshAgent::remainingDistance() const {
    // Infinity, unlike 0, cannot pass for arrival in a comparison with stoppingDistance.
    if (index_ < 0 || !hasPath_) return std::numeric_limits<float>::infinity();
    return surface_->RemainingDistance(index_);
}
