#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshSource.h"
#include <memory>
#include <vector>

// A scene's walkable surface and the crowd of agents walking on it, built
// from a NavMeshSource or taken over from a bake made on a loading worker.
// Each fixed step the crowd moves every agent and the
// agents' objects are placed at their new positions; rotation is left to
// the agents' owners.
class NavMeshSurface : public SceneSystem {
public:
    NavMeshSurface();
    ~NavMeshSurface() override;

    // Agents the crowd can hold; set before Build.
    int maxAgents = 128;

    // Replaces the surface (agents on the old one are dropped). False (and an
    // empty surface) when nothing walkable came out of the source.
    bool Build(const NavMeshSource& source, const NavMeshBuildSettings& settings = {});
    // The same with a finished bake, whose mesh the surface takes (the bake
    // is left empty).
    bool Adopt(NavMeshBake& bake);
    bool built() const;
    int tileCount() const { return tiles_; }
    int polygonCount() const { return polygons_; }
    float lastBuildMilliseconds() const { return buildMs_; }
    const std::vector<Vector3>& vertices() const { return vertices_; }

    // Nearest walkable point within `maxDistance` (a box search, then the
    // true distance is checked).
    bool SamplePosition(Vector3 point, float maxDistance, Vector3* out) const;

    void FixedStep(float dt) override;

    // The active scene's surface, or null.
    static NavMeshSurface* Active();

private:
    friend class NavMeshAgent;
    struct Impl;
    // Crowd bookkeeping for NavMeshAgent; -1 when the agent cannot be placed.
    int AddAgent(NavMeshAgent& agent, Vector3 position);
    void RemoveAgent(int index);
    void ApplyParameters(int index, const NavMeshAgent& agent);
    bool RequestTarget(int index, Vector3 target);
    void ResetTarget(int index);
    void Teleport(int index, NavMeshAgent& agent, Vector3 position);
    Vector3 Position(int index) const;
    Vector3 DesiredVelocity(int index) const;
    Vector3 Velocity(int index) const;
    Vector3 SteeringTarget(int index) const;
    float RemainingDistance(int index) const;
    bool PathPending(int index) const;

    std::unique_ptr<Impl> impl_;
    std::vector<Vector3> vertices_;
    std::vector<Ref<NavMeshAgent>> agents_; // by crowd index
    int tiles_ = 0, polygons_ = 0;
    float buildMs_ = 0.f;
};
