/*
 * Turns triangle geometry into a tiled Detour navigation mesh, or restores one from kept tiles.
 * Bake derives a key from geometry and settings and tries the cache; failing that, BakeMesh lays
 * out the grid, BuildTile fills each cell, and the tiles are stored under the key. Either way the
 * mesh is then scanned for its counts and vertices. A bake without polygons is still returned as
 * an object, but holds no mesh.
 */
#include "platform/navigation/NavMeshBake.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>

namespace {
// Owns the intermediate Recast objects of one tile, so every early return in BuildTile releases
// what exists so far. The free functions accept null, which covers stages not reached.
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

// The number of bits needed to number v things: 5 and 8 both give 3, and 1 gives 0.
int Log2Ceil(int v) {
    int bits = 0;
    while ((1 << bits) < v) ++bits;
    return bits;
}

// One tile's polygons; null data when the tile holds nothing walkable.
bool BuildTile(dtNavMesh* mesh, rcContext& ctx, const rcConfig& base, const NavMeshSource& src,
               const std::vector<unsigned char>& areas, int tx, int ty,
               const NavMeshBuildSettings& s) {
    rcConfig cfg = base;
    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    const float border = float(cfg.borderSize) * cfg.cs;
    // Each tile is built with a border reaching into its neighbours, so that both sides of a seam
    // see the same geometry. With tiles 16 wide and a border of 1.25, tile 1 spans 14.75 to 33.25
    // from the origin.
    cfg.bmin[0] = base.bmin[0] + float(tx) * tileWorld - border;
    cfg.bmin[2] = base.bmin[2] + float(ty) * tileWorld - border;
    cfg.bmax[0] = base.bmin[0] + float(tx + 1) * tileWorld + border;
    cfg.bmax[2] = base.bmin[2] + float(ty + 1) * tileWorld + border;

    std::vector<int> tris;
    std::vector<unsigned char> triAreas;
    for (size_t t = 0; t + 2 < src.triangles.size(); t += 3) {
        // The test compares x-z bounding rectangles, so it may keep a triangle that just misses
        // the tile but does not lose one that reaches it. Each kept triangle also copies its area
        // code, which keeps triAreas in step with tris.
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
    // Nothing to build counts as success, so BakeMesh logs no warning for an empty tile.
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
    // The order matters: this filter makes low steps within climbing height walkable, and the next
    // two remove ledges and places without headroom. Run last, it could bring back ledges already
    // rejected.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *b.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *b.hf);
    b.chf = rcAllocCompactHeightfield();
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *b.hf, *b.chf) ||
        !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *b.chf))
        return false;
    // Boxes are cut out after the erosion, so the agent radius is not added around them: the
    // surface runs right up to the box, give or take a cell.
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
    // The flag has to be set before the area is rewritten, because both tests look for
    // RC_WALKABLE_AREA. Other polygons get no flags, so a filter asking for walkFlag passes them
    // over.
    for (int i = 0; i < b.pmesh->npolys; ++i) {
        // Area 0 is the walkable area (mask bit 1).
        b.pmesh->flags[i] = b.pmesh->areas[i] == RC_WALKABLE_AREA ? NavMeshBake::walkFlag : 0;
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
    // The contour step has already taken the border off these bounds. Those in cfg still include
    // it and would not match the tile's place in the grid.
    rcVcopy(p.bmin, b.pmesh->bmin);
    rcVcopy(p.bmax, b.pmesh->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&p, &data, &size)) return false;
    // Once addTile succeeds, DT_TILE_FREE_DATA makes the mesh the owner of data. After a failure
    // it still belongs to this function, which must free it.
    if (dtStatusFailed(mesh->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
        dtFree(data);
        return false;
    }
    return true;
}
// The surface baked from `src` tile by tile; null when the library fails.
dtNavMesh* BakeMesh(const NavMeshSource& src, const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    // Sizes become whole cells, rounded to the cautious side: height and radius up, climb down.
    // With cells 0.25 high, an agent of 1.8 needs 8 cells, and a climb of 0.4 allows only 1.
    cfg.walkableHeight = int(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = int(std::floor(s.agentClimb / cfg.ch));
    cfg.walkableRadius = int(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = int(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 4;
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.tileSize;
    // Erosion also works inwards from the cut edge of the padded field, so the border must be
    // wider than the radius or it would eat into the tile itself. A radius of 2 cells gives a
    // border of 5, and a 64-cell tile is then built 74 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(&src.vertices[0].x, int(src.vertices.size()), cfg.bmin, cfg.bmax);
    // Perfectly flat geometry would otherwise have bounds of no height.
    cfg.bmax[1] += s.agentHeight;

    const float tileWorld = float(cfg.tileSize) * cfg.cs;
    // A partly covered tile counts as a whole one: 100 across at 16 per tile makes 7. The minimum
    // of 1 covers geometry without extent along an axis.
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
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }

    rcContext ctx(false);
    // Slope is judged once for the whole source. Entries start as 0, the null area, and only
    // triangles within maxSlope are marked walkable; BuildTile looks them up by triangle number.
    std::vector<unsigned char> areas(src.triangles.size() / 3, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, &src.vertices[0].x,
                            int(src.vertices.size()), src.triangles.data(), int(areas.size()),
                            areas.data());
    // A failed tile leaves a gap in the surface and does not end the bake.
    for (int ty = 0; ty < th; ++ty)
        for (int tx = 0; tx < tw; ++tx)
            if (!BuildTile(mesh, ctx, cfg, src, areas, tx, ty, s))
                Log::Warning("NavMeshBake: tile " + std::to_string(tx) + "," + std::to_string(ty) +
                             " failed to build");

    return mesh;
}

std::shared_ptr<const NavMeshTiles> TilesOf(const dtNavMesh& mesh) {
    auto t = std::make_shared<NavMeshTiles>();
    const dtNavMeshParams* p = mesh.getParams();
    std::memcpy(t->origin, p->orig, sizeof t->origin);
    t->tileWidth = p->tileWidth;
    t->tileHeight = p->tileHeight;
    t->maxTiles = p->maxTiles;
    t->maxPolys = p->maxPolys;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (!tile || !tile->header || !tile->data) continue;
        // The bytes are copied because the mesh frees its own tile data when it goes, while the
        // kept tiles may live longer.
        t->tiles.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    return t;
}

// A surface from kept tiles, added in their order so polygon references
// come out as they did from the bake; null when they do not fit.
dtNavMesh* MeshFrom(const NavMeshTiles& t) {
    dtNavMeshParams params{};
    std::memcpy(params.orig, t.origin, sizeof params.orig);
    params.tileWidth = t.tileWidth;
    params.tileHeight = t.tileHeight;
    params.maxTiles = t.maxTiles;
    params.maxPolys = t.maxPolys;
    dtNavMesh* mesh = dtAllocNavMesh();
    if (!mesh || dtStatusFailed(mesh->init(&params))) {
        dtFreeNavMesh(mesh);
        return nullptr;
    }
    for (const auto& tile : t.tiles) {
        // The mesh will release this block with dtFree, so it has to come from dtAlloc; the
        // vector's own buffer cannot be handed over.
        auto* data = static_cast<unsigned char*>(dtAlloc(int(tile.size()), DT_ALLOC_PERM));
        if (!data) {
            dtFreeNavMesh(mesh);
            return nullptr;
        }
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(mesh->addTile(data, int(tile.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(data);
            dtFreeNavMesh(mesh);
            return nullptr;
        }
    }
    return mesh;
}
} // namespace

NavMeshBake::~NavMeshBake() {
    dtFreeNavMesh(mesh_);
}

// Baked once per geometry: a surface kept under the same hash is taken
// instead, and a fresh bake is kept for the next time.
std::unique_ptr<NavMeshBake> NavMeshBake::Bake(const NavMeshSource& src,
                                               const NavMeshBuildSettings& s) {
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<NavMeshBake> bake(new NavMeshBake);
    bake->settings_ = s;
    // Returns a bake with only its settings filled in, before the cache is touched. BakeMesh
    // relies on this check, since it takes the address of the first vertex.
    if (src.vertices.empty() || src.triangles.size() < 3) return bake;

    const uint64_t key = NavMeshBakeCache::Key(src, s);
    dtNavMesh* mesh = nullptr;
    if (auto kept = NavMeshBakeCache::Find(key, s)) {
        mesh = MeshFrom(*kept);
        // mesh is still null after a refusal, so the block below bakes afresh and stores the
        // result under the same key.
        if (!mesh) NavMeshBakeCache::Drop(key, "refused by the navigation library");
    }
    if (!mesh) {
        mesh = BakeMesh(src, s);
        if (!mesh) return bake;
        NavMeshBakeCache::Store(key, TilesOf(*mesh));
    }

    // The const pointer is needed: Detour's non-const getTile is private.
    const dtNavMesh* m = mesh;
    for (int i = 0; i < m->getMaxTiles(); ++i) {
        const dtMeshTile* t = m->getTile(i);
        if (!t || !t->header) continue;
        ++bake->tiles_;
        // Vertices are gathered per tile, so a corner on a seam appears once for each tile that
        // has it.
        bake->polygons_ += t->header->polyCount;
        for (int v = 0; v < t->header->vertCount; ++v)
            bake->vertices_.emplace_back(t->verts[v * 3], t->verts[v * 3 + 1], t->verts[v * 3 + 2]);
    }
    // Ownership is settled here: an empty mesh is freed at once, any other passes to the bake,
    // whose destructor frees it.
    if (bake->polygons_ == 0) {
        dtFreeNavMesh(mesh);
        bake->tiles_ = 0;
        bake->vertices_.clear();
    } else {
        bake->mesh_ = mesh;
    }
    bake->ms_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - started)
                    .count();
    return bake;
}
