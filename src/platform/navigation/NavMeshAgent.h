#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class NavMeshSurface;

// What an agent is configured with. Copies (fresh and recycled) take it
// whole, so a new setting goes here to travel with them.
struct NavMeshAgentSettings {
    float speed = 3.5f;
    float acceleration = 8.f;
    float stoppingDistance = 0.f;
    float radius = 0.3f;
    float height = 1.8f;
    bool updatePosition = true;
    bool updateRotation = true;
    bool operator==(const NavMeshAgentSettings&) const = default;
};

// Walks its object over the scene's NavMeshSurface toward a destination,
// steering round other agents. It joins the crowd when enabled (at the
// nearest walkable point within 2 m of its position) and leaves it when
// disabled or removed. It moves the object's position (with
// updatePosition); turning is left to the owner unless updateRotation.
class NavMeshAgent : public Behaviour, public NavMeshAgentSettings {
    COMPONENT(NavMeshAgent)
public:
    NavMeshAgent() = default;
    // A copy starts off the surface: crowd slots are never shared.
    NavMeshAgent(const NavMeshAgent& o);
    // Copies the settings and starts off the surface with no path.
    NavMeshAgent& operator=(const NavMeshAgent& o);

    const NavMeshAgentSettings& settings() const { return *this; }

    // False when the agent is not on the surface or no walkable point is
    // near `target`.
    bool SetDestination(Vector3 target);
    void ResetPath();
    // Moves the agent (and its object) to the nearest walkable point.
    bool Warp(Vector3 position);

    Vector3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    bool isOnNavMesh() const { return index_ >= 0; }
    bool pathPending() const;
    // Velocity the crowd wants this step (steering and avoidance included).
    Vector3 desiredVelocity() const;
    Vector3 velocity() const;
    Vector3 steeringTarget() const;
    // Along the path's visible corners to the destination; infinity
    // without a path.
    float remainingDistance() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class NavMeshSurface;
    void Leave();
    NavMeshSurface* surface_ = nullptr;
    int index_ = -1;
    Vector3 destination_{0, 0, 0};
    bool hasPath_ = false;
    float appliedSpeed_ = -1.f, appliedAcceleration_ = -1.f;
};
