#include "platform/navigation/NavMeshSurface.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace {
constexpr unsigned short kWalkFlag = 1;
constexpr int kMaxQueryNodes = 2048;

struct TileBuild {
    rcHeightfield* hf = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~TileBuild() {
        rcFreeHeightField(hf);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

int Log2Ceil(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}
} // namespace

struct NavMeshSurface::Impl {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    float halfHeight = 1.f;
    ~Impl() { Clear(); }
    void Clear() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        query = nullptr;
        mesh = nullptr;
    }

    // One tile's polygons; null data when the tile holds nothing walkable.
    bool BuildTile(rcContext& ctx, const rcConfig& base, const NavMeshSource& src,
                   const std::vector<unsigned char>& areas, int tx, int ty,
                   const NavMeshBuildSettings& s) {
        rcConfig cfg = base;
        const float tileWorld = float(cfg.tileSize) * cfg.cs;
        const float border = float(cfg.borderSize) * cfg.cs;
        cfg.bmin[0] = base.bmin[0] + float(tx) * tileWorld - border;
        cfg.bmin[2] = base.bmin[2] + float(ty) * tileWorld - border;
        cfg.bmax[0] = base.bmin[0] + float(tx + 1) * tileWorld + border;
        cfg.bmax[2] = base.bmin[2] + float(ty + 1) * tileWorld + border;

        std::vector<int> tris;
        std::vector<unsigned char> triAreas;
        for (size_t t = 0; t + 2 < src.triangles.size(); t += 3) {
            float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
            for (int k = 0; k < 3; ++k) {
                const Vector3& v = src.vertices[size_t(src.triangles[t + size_t(k)])];
                lo[0] = std::min(lo[0], v.x), hi[0] = std::max(hi[0], v.x);
                lo[1] = std::min(lo[1], v.z), hi[1] = std::max(hi[1], v.z);
            }
            if (hi[0] < cfg.bmin[0] || lo[0] > cfg.bmax[0] || hi[1] < cfg.bmin[2] ||
                lo[1] > cfg.bmax[2])
                continue;
            tris.insert(tris.end(), src.triangles.begin() + long(t),
                        src.triangles.begin() + long(t) + 3);
            triAreas.push_back(areas[t / 3]);
        }
        if (tris.empty()) return true;

        TileBuild b;
        const float* verts = &src.vertices[0].x;
        const int nv = int(src.vertices.size());
        const int nt = int(triAreas.size());
        b.hf = rcAllocHeightfield();
        if (!rcCreateHeightfield(&ctx, *b.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                                 cfg.ch) ||
            !rcRasterizeTriangles(&ctx, verts, nv, tris.data(), triAreas.data(), nt, *b.hf,
                                  cfg.walkableClimb))
            return false;
        rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.hf);
        rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf);
        rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.hf);
        b.chf = rcAllocCompactHeightfield();
        if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf,
                                       *b.chf) ||
            !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf))
            return false;
        for (const auto& box : src.excluded) {
            const float lo[3] = {box.min.x, box.min.y, box.min.z};
            const float hi[3] = {box.max.x, box.max.y, box.max.z};
            rcMarkBoxArea(&ctx, lo, hi, RC_NULL_AREA, *b.chf);
        }
        b.cset = rcAllocContourSet();
        b.pmesh = rcAllocPolyMesh();
        b.dmesh = rcAllocPolyMeshDetail();
        // Monotone partitioning: several times faster than watershed, and
        // flat sidewalks and squares need no better polygons.
        if (!rcBuildRegionsMonotone(&ctx, *b.chf, cfg.borderSize, cfg.minRegionArea,
                                    cfg.mergeRegionArea) ||
            !rcBuildContours(&ctx, *b.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *b.cset) ||
            !rcBuildPolyMesh(&ctx, *b.cset, cfg.maxVertsPerPoly, *b.pmesh) ||
            !rcBuildPolyMeshDetail(&ctx, *b.pmesh, *b.chf, cfg.detailSampleDist,
                                   cfg.detailSampleMaxError, *b.dmesh))
            return false;
        if (b.pmesh->npolys == 0) return true;
        for (int i = 0; i < b.pmesh->npolys; ++i) {
            // Area 0 is the walkable area (mask bit 1).
            b.pmesh->flags[i] = b.pmesh->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;
            if (b.pmesh->areas[i] == RC_WALKABLE_AREA) b.pmesh->areas[i] = 0;
        }
        dtNavMeshCreateParams p{};
        p.verts = b.pmesh->verts;
        p.vertCount = b.pmesh->nverts;
        p.polys = b.pmesh->polys;
        p.polyAreas = b.pmesh->areas;
        p.polyFlags = b.pmesh->flags;
        p.polyCount = b.pmesh->npolys;
        p.nvp = b.pmesh->nvp;
        p.detailMeshes = b.dmesh->meshes;
        p.detailVerts = b.dmesh->verts;
        p.detailVertsCount = b.dmesh->nverts;
        p.detailTris = b.dmesh->tris;
        p.detailTriCount = b.dmesh->ntris;
        p.walkableHeight = s.agentHeight;
        p.walkableRadius = s.agentRadius;
        p.walkableClimb = s.agentClimb;
        p.tileX = tx;
        p.tileY = ty;
        rcVcopy(p.bmin, b.pmesh->bmin);
        rcVcopy(p.bmax, b.pmesh->bmax);
        p.cs = cfg.cs;
        p.ch = cfg.ch;
        p.buildBvTree = true;
        unsigned char* data = nullptr;
        int size = 0;
        if (!dtCreateNavMeshData(&p, &data, &size)) return false;
        if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            return false;
        }
        return true;
    }
};

NavMeshSurface::NavMeshSurface() : impl_(std::make_unique<Impl>()) {}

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

int NavMeshSurface::tileCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    const dtNavMesh* m = impl_->mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) ++n;
    return n;
}

int NavMeshSurface::polygonCount() const {
    if (!impl_->mesh) return 0;
    int n = 0;
    const dtNavMesh* m = impl_->mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i)
        if (const dtMeshTile* t = m->getTile(i); t && t->header) n += t->header->polyCount;
    return n;
}

bool NavMeshSurface::Build(const NavMeshSource& src, const NavMeshBuildSettings& s) {
    const auto started = std::chrono::steady_clock::now();
    for (auto& a : agents_)
        if (a) a->index_ = -1, a->surface_ = nullptr;
    agents_.clear();
    vertices_.clear();
    impl_->Clear();
    if (src.vertices.empty() || src.triangles.size() < 3) return false;

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(&src.vertices[0].x, int(src.vertices.size()), cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight;

    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    const int tw = std::max(1, int(std::ceil((cfg.bmax[0] - cfg.bmin[0]) / tileWorld)));
    const int th = std::max(1, int(std::ceil((cfg.bmax[2] - cfg.bmin[2]) / tileWorld)));
    // 32-bit polygon references: tile and polygon bits share 22 bits.
    const int tileBits = std::min(Log2Ceil(tw * th), 14);
    dtNavMeshParams params{};
    rcVcopy(params.orig, cfg.bmin);
    params.tileWidth = tileWorld;
    params.tileHeight = tileWorld;
    params.maxTiles = 1 << tileBits;
    params.maxPolys = 1 << (22 - tileBits);
    impl_->mesh = dtAllocNavMesh();
    if (!impl_->mesh || dtStatusFailed(impl_->mesh->init(&params))) {
        impl_->Clear();
        return false;
    }

    rcContext ctx(false);
    std::vector<unsigned char> areas(src.triangles.size() / 3, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &src.vertices[0].x,
                            int(src.vertices.size()), src.triangles.data(), int(areas.size()),
                            areas.data());
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            if (!impl_->BuildTile(ctx, cfg, src, areas, tx, ty, s))
                Log::Warning("NavMeshSurface: tile " + std::to_string(tx) + "," +
                             std::to_string(ty) + " failed to build");
    if (polygonCount() == 0) {
        impl_->Clear();
        return false;
    }

    impl_->query = dtAllocNavMeshQuery();
    impl_->crowd = dtAllocCrowd();
    if (dtStatusFailed(impl_->query->init(impl_->mesh, kMaxQueryNodes)) ||
        !impl_->crowd->init(maxAgents, s.agentRadius * 2.f, impl_->mesh)) {
        impl_->Clear();
        return false;
    }
    impl_->filter.setIncludeFlags(kWalkFlag);
    impl_->halfHeight = std::max(1.f, s.agentHeight);
    agents_.assign(size_t(maxAgents), Ref<NavMeshAgent>());

    const dtNavMesh* m = impl_->mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (!t || !t->header) continue;
        for (int v = 0; v < t->header->vertCount; ++v)
            vertices_.emplace_back(t->verts[v * 3], t->verts[v * 3 + 1], t->verts[v * 3 + 2]);
    }
    buildMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started)
                   .count();
    return true;
}

bool NavMeshSurface::SamplePosition(Vector3 point, float maxDistance, Vector3* out) const {
    if (!impl_->query || !(maxDistance > 0.f)) return false;
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            impl_->query->findNearestPoly(&point.x, ext, &impl_->filter, &ref, nearest)) ||
        !ref)
        return false;
    const Vector3 p(nearest[0], nearest[1], nearest[2]);
    if (glm::length(p - point) > maxDistance) return false;
    if (out) *out = p;
    return true;
}

void NavMeshSurface::FixedStep(float dt) {
    if (!impl_->crowd || dt <= 0.f) return;
    for (size_t i = 0; i < agents_.size(); ++i) {
        auto& a = agents_[i];
        if (!a) {
            if (impl_->crowd->getAgent(int(i))->active) impl_->crowd->removeAgent(int(i));
            continue;
        }
        if (a->speed != a->appliedSpeed_ || a->acceleration != a->appliedAcceleration_)
            ApplyParameters(int(i), *a);
    }
    impl_->crowd->update(dt, nullptr);
    for (size_t i = 0; i < agents_.size(); ++i)
        if (auto& a = agents_[i]; a && a->updatePosition) {
            Transform& t = a->transform();
            t.SetPosition(Position(int(i)));
            const Vector3 v = Velocity(int(i));
            if (a->updateRotation && glm::length(Vector3(v.x, 0, v.z)) > 0.05f)
                t.SetRotation(Quat::LookRotation(Vector3(v.x, 0, v.z)));
        }
}

int NavMeshSurface::AddAgent(NavMeshAgent& agent, Vector3 position) {
    if (!impl_->crowd) return -1;
    Vector3 at;
    if (!SamplePosition(position, 2.f, &at)) return -1;
    dtCrowdAgentParams p{};
    p.radius = agent.radius;
    p.height = agent.height;
    p.maxAcceleration = agent.acceleration;
    p.maxSpeed = agent.speed;
    p.collisionQueryRange = agent.radius * 12.f;
    p.pathOptimizationRange = agent.radius * 30.f;
    p.separationWeight = 2.f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                    DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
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
    dtCrowdAgentParams p = impl_->crowd->getAgent(index)->params;
    p.maxSpeed = std::max(0.f, agent.speed);
    p.maxAcceleration = std::max(0.f, agent.acceleration);
    impl_->crowd->updateAgentParameters(index, &p);
    agents_[size_t(index)]->appliedSpeed_ = agent.speed;
    agents_[size_t(index)]->appliedAcceleration_ = agent.acceleration;
}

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
    agent.index_ = AddAgent(agent, position);
}

Vector3 NavMeshSurface::Position(int index) const {
    const float* p = impl_->crowd->getAgent(index)->npos;
    return {p[0], p[1], p[2]};
}

Vector3 NavMeshSurface::DesiredVelocity(int index) const {
    const float* v = impl_->crowd->getAgent(index)->nvel;
    return {v[0], v[1], v[2]};
}

Vector3 NavMeshSurface::Velocity(int index) const {
    const float* v = impl_->crowd->getAgent(index)->vel;
    return {v[0], v[1], v[2]};
}

Vector3 NavMeshSurface::SteeringTarget(int index) const {
    const dtCrowdAgent* a = impl_->crowd->getAgent(index);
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
    if (a->ncorners == 0 || !(a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END)) {
        const Vector3 target(a->targetPos[0], a->targetPos[1], a->targetPos[2]);
        d += glm::length(target - from);
    }
    return d;
}

bool NavMeshSurface::PathPending(int index) const {
    const unsigned char s = impl_->crowd->getAgent(index)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
