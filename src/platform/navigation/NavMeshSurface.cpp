/*
 * Holds the navigation mesh of a scene with its query object and crowd, and moves the agents on
 * it. Adopt takes over a bake and sets everything up; until it succeeds there is no mesh, and
 * position queries and new agents are refused. An agent's index is both its crowd slot and its
 * place in agents_, so the two must change together. FixedStep sends changed agent settings to the
 * crowd, advances it, and only then copies the results to the transforms.
 */
#include "platform/navigation/NavMeshSurface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <limits>
#include <utility>

namespace {
constexpr int kMaxQueryNodes = 2048;

// The polygon nearest to a point among those a box query touches.
struct NearestPolygon : dtPolyQuery {
    const dtNavMeshQuery* query = nullptr;
    const float* point = nullptr;
    dtPolyRef ref = 0;
    float nearest[3] = {0, 0, 0};
    float distanceSq = std::numeric_limits<float>::infinity();
    void process(const dtMeshTile*, dtPoly**, dtPolyRef* refs, int count) override {
        for (int i = 0; i < count; ++i) {
            float p[3];
            if (dtStatusFailed(query->closestPointOnPoly(refs[i], point, p, nullptr))) continue;
            const float d = dtVdistSqr(p, point);
            if (d < distanceSq) distanceSq = d, ref = refs[i], dtVcopy(nearest, p);
        }
    }
};
} // namespace

struct NavMeshSurface::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    float halfHeight = 1.f;
    // The box of every tile: queries are cut to it, so no radius makes a
    // query walk more of the tile grid than the surface covers.
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    ~Impl() { Clear(); }
    // Frees the crowd and the query before the mesh they point to. The pointers are then nulled,
    // so a second call frees nothing and the null tests elsewhere see that no surface is there.
    void Clear() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
    }
};

NavMeshSurface::NavMeshSurface() : impl_(std::make_unique<Impl>()) {}

// Agents may outlive the surface, so their links back to it are cut here.
NavMeshSurface::~NavMeshSurface() {
    for (auto& a : agents_)
        if (a) {
            a->surface_ = nullptr;
            a->index_ = -1;
        }
}

NavMeshSurface* NavMeshSurface::Active() {
    return SceneManager::HasActiveScene()
               ? SceneManager::GetActiveScene().GetSystem<NavMeshSurface>()
               : nullptr;
}

bool NavMeshSurface::built() const {
    return impl_->mesh != nullptr;
}

bool NavMeshSurface::Build(const NavMeshSource& src, const NavMeshBuildSettings& s) {
    // An empty bake makes Adopt return false, and the previous surface is gone by then as well.
    auto bake = NavMeshBake::Bake(src, s);
    return Adopt(*bake);
}

bool NavMeshSurface::Adopt(NavMeshBake& bake) {
    // Agents of the old surface are detached, not carried over: their indices mean nothing in the
    // new crowd, so they have to be added again.
    for (auto& a : agents_)
        if (a) a->index_ = -1, a->surface_ = nullptr;
    agents_.clear();
    vertices_.clear();
    tiles_ = polygons_ = 0;
    impl_->Clear();
    if (!bake.ok()) return false;

    const NavMeshBuildSettings& s = bake.settings();
    // Ownership moves here, so the bake's destructor no longer has this mesh to free. If the setup
    // below fails, Clear frees it and the bake stays empty.
    impl_->mesh = std::exchange(bake.mesh_, nullptr);
    impl_->query = dtAllocNavMeshQuery();
    impl_->crowd = dtAllocCrowd();
    if (!impl_->query || !impl_->crowd ||
        dtStatusFailed(impl_->query->init(impl_->mesh, kMaxQueryNodes)) ||
        !impl_->crowd->init(maxAgents, s.agentRadius * 2.f, impl_->mesh)) {
        impl_->Clear();
        return false;
    }
    impl_->filter.setIncludeFlags(NavMeshBake::walkFlag);
    impl_->halfHeight = std::max(1.f, s.agentHeight);
    const dtNavMesh* mesh = impl_->mesh;
    // The first tile replaces lo and hi outright. Growing them from their old values would keep
    // the world origin, or a former surface, inside the box.
    bool first = true;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* t = mesh->getTile(i);
        // The mesh has a fixed number of tile slots, and those without a header hold no tile.
        if (!t || !t->header) continue;
        if (first) dtVcopy(impl_->lo, t->header->bmin), dtVcopy(impl_->hi, t->header->bmax);
        dtVmin(impl_->lo, t->header->bmin);
        dtVmax(impl_->hi, t->header->bmax);
        first = false;
    }
    agents_.assign(size_t(maxAgents), Ref<NavMeshAgent>());
    vertices_ = std::move(bake.vertices_);
    tiles_ = bake.tiles_;
    polygons_ = bake.polygons_;
    buildMs_ = bake.ms_;
    return true;
}

bool NavMeshSurface::SamplePosition(Vector3 point, float maxDistance, Vector3* out) const {
    // Written as a negation so that a NaN distance is refused too.
    if (!impl_->query || !(maxDistance > 0.f)) return false;
    // The search box, cut to the surface's box.
    float center[3], ext[3];
    for (int k = 0; k < 3; ++k) {
        const float lo = std::max(point[k] - maxDistance, impl_->lo[k]);
        const float hi = std::min(point[k] + maxDistance, impl_->hi[k]);
        // True when the search box misses the surface, and also for a NaN coordinate. For x = 10,
        // a distance of 5 and a surface from 0 to 12, the range is 5 to 12, so the centre is 8.5
        // and the extent 3.5. An infinite distance searches the whole surface.
        if (!(lo <= hi)) return false;
        center[k] = (lo + hi) * 0.5f;
        ext[k] = (hi - lo) * 0.5f;
    }
    NearestPolygon nearest;
    nearest.query = impl_->query;
    nearest.point = &point.x;
    if (dtStatusFailed(impl_->query->queryPolygons(center, ext, &impl_->filter, &nearest)) ||
        !nearest.ref)
        return false;
    const Vector3 p(nearest.nearest[0], nearest.nearest[1], nearest.nearest[2]);
    // The box reaches farther than the distance at its corners: with 2, a corner is about 3.46
    // away.
    if (glm::length(p - point) > maxDistance) return false;
    if (out) *out = p;
    return true;
}

void NavMeshSurface::FixedStep(float dt) {
    if (!impl_->crowd || dt <= 0.f) return;
    for (size_t i = 0; i < agents_.size(); ++i) {
        auto& a = agents_[i];
        if (!a) {
            // The agent's reference went empty without RemoveAgent being called, so its crowd slot
            // is given back here.
            if (impl_->crowd->getAgent(int(i))->active) impl_->crowd->removeAgent(int(i));
            continue;
        }
        // Compared with the values last sent, so the crowd is only updated after a change.
        if (a->speed != a->appliedSpeed_ || a->acceleration != a->appliedAcceleration_)
            ApplyParameters(int(i), *a);
    }
    impl_->crowd->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i)
        if (auto& a = agents_[i]; a && a->updatePosition) {
            Transform& t = a->transform();
            t.SetPosition(Position(int(i)));
            const Vector3 v = Velocity(int(i));
            // A nearly still agent keeps its facing, as a tiny velocity has no useful direction.
            // The vertical part is left out so that slopes do not tilt the agent.
            if (a->updateRotation && glm::length(Vector3(v.x, 0, v.z)) > 0.05f)
                t.SetRotation(Quat::LookRotation(Vector3(v.x, 0, v.z)));
        }
}

int NavMeshSurface::AddAgent(NavMeshAgent& agent, Vector3 position) {
    if (!impl_->crowd) return -1;
    Vector3 at;
    // The start point is moved onto the surface, at most 2 metres away; farther off, the agent is
    // not added.
    if (!SamplePosition(position, 2.f, &at)) return -1;
    dtCrowdAgentParams p{};
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    // Both ranges grow with the agent: a radius of 0.3 gives 3.6 here and 9 for the path range.
    p.collisionQueryRange = agent.radius * 12.f;
    p.pathOptimizationRange = agent.radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Negative when the crowd has no free slot. The caller stores the returned index in the agent,
    // as Teleport does.
    const int index = impl_->crowd->addAgent(&at.x, &p);
    if (index < 0) return -1;
    agents_[size_t(index)] = Ref<NavMeshAgent>(&agent);
    agent.appliedSpeed_ = agent.speed;
    agent.appliedAcceleration_ = agent.acceleration;
    if (agent.updatePosition) agent.transform().SetPosition(at);
    return index;
}

void NavMeshSurface::RemoveAgent(int index) {
    if (!impl_->crowd || index < 0 || size_t(index) >= agents_.size()) return;
    impl_->crowd->removeAgent(index);
    agents_[size_t(index)] = {};
}

void NavMeshSurface::ApplyParameters(int index, const NavMeshAgent& agent) {
    // Starts from a copy of the current parameters so that the other fields keep their values.
    dtCrowdAgentParams p = impl_->crowd->getAgent(index)->params;
    p.maxSpeed = std::max(0.f, agent.speed);
    p.maxAcceleration = std::max(0.f, agent.acceleration);
    impl_->crowd->updateAgentParameters(index, &p);
    // Remembers the value before clamping. A speed of -1 runs as 0 but is stored as -1, so
    // FixedStep does not see a change at every step.
    agents_[size_t(index)]->appliedSpeed_ = agent.speed;
    agents_[size_t(index)]->appliedAcceleration_ = agent.acceleration;
}

// Needs a built surface and a valid index. It only registers the request: the path is worked out
// during later crowd updates, and PathPending tells when that is still going on.
bool NavMeshSurface::RequestTarget(int index, Vector3 target) {
    const float ext[3] = {2.f, impl_->halfHeight, 2.f};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            impl_->query->findNearestPoly(&target.x, ext, &impl_->filter, &ref, nearest)) ||
        !ref)
        return false;
    return impl_->crowd->requestMoveTarget(index, ref, nearest);
}

void NavMeshSurface::ResetTarget(int index) {
    impl_->crowd->resetMoveTarget(index);
}

void NavMeshSurface::Teleport(int index, NavMeshAgent& agent, Vector3 position) {
    RemoveAgent(index);
    // The agent gets a fresh crowd slot, so its target and velocity are lost and its index may
    // differ. The index is -1 when no surface is near the new position.
    agent.index_ = AddAgent(agent, position);
}

Vector3 NavMeshSurface::Position(int index) const {
    const float* p = impl_->crowd->getAgent(index)->npos;
    return {p[0], p[1], p[2]};
}

Vector3 NavMeshSurface::DesiredVelocity(int index) const {
    // The velocity after obstacle avoidance, which the agent is steered towards; Velocity gives
    // the one it actually has, held back by its acceleration.
    const float* v = impl_->crowd->getAgent(index)->nvel;
    return {v[0], v[1], v[2]};
}

Vector3 NavMeshSurface::Velocity(int index) const {
    const float* v = impl_->crowd->getAgent(index)->vel;
    return {v[0], v[1], v[2]};
}

Vector3 NavMeshSurface::SteeringTarget(int index) const {
    const dtCrowdAgent* a = impl_->crowd->getAgent(index);
    // Without corners there is nothing to steer to, so the agent's own position is returned.
    if (a->ncorners == 0) return Position(index);
    return {a->cornerVerts[0], a->cornerVerts[1], a->cornerVerts[2]};
}

float NavMeshSurface::RemainingDistance(int index) const {
    const dtCrowdAgent* a = impl_->crowd->getAgent(index);
    if (a->targetState == DT_CROWDAGENT_TARGET_NONE ||
        a->targetState == DT_CROWDAGENT_TARGET_FAILED)
        return std::numeric_limits<float>::infinity();
    Vector3 from = Position(index);
    float d = 0.f;
    for (int i = 0; i < a->ncorners; ++i) {
        const Vector3 c(a->cornerVerts[i * 3], a->cornerVerts[i * 3 + 1],
                        a->cornerVerts[i * 3 + 2]);
        d += glm::length(c - from);
        from = c;
    }
    // The crowd knows only the next few corners. If the last one is not the path's end, the rest
    // is taken as a straight line and may be too short. From (0,0,0) through (3,0,0) and (3,0,4)
    // to a target at (3,0,10), the result is 3 + 4 + 6 = 13.
    if (a->ncorners == 0 || !(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        const Vector3 target(a->targetPos[0], a->targetPos[1], a->targetPos[2]);
        d += glm::length(target - from);
    }
    return d;
}

bool NavMeshSurface::PathPending(int index) const {
    const unsigned char s = impl_->crowd->getAgent(index)->targetState;
    // False does not mean that a path exists: it is also the answer without a target and after a
    // failed request.
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
