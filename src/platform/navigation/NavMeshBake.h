#pragma once
#include "platform/core/Math.h"
#include "platform/navigation/NavMeshSource.h"
#include <memory>
#include <vector>

class dtNavMesh;

// A walkable surface built from a NavMeshSource but not yet part of any
// scene. Baking touches no scene object, so a scene's loading worker may bake
// while the player watches the loading screen; a NavMeshSurface then takes
// the result over (NavMeshSurface::Adopt).
class NavMeshBake {
public:
    // Polygon flag of the walkable area (area 0, mask bit 1).
    static constexpr unsigned short walkFlag = 1;

    // Tiles of `settings.tileSize` cells; only tiles holding geometry are
    // built. The result is empty (ok() false) when nothing walkable came out.
    static std::unique_ptr<NavMeshBake> Bake(const NavMeshSource& source,
                                             const NavMeshBuildSettings& settings = {});
    NavMeshBake(const NavMeshBake&) = delete;
    NavMeshBake& operator=(const NavMeshBake&) = delete;
    ~NavMeshBake();

    bool ok() const { return mesh_ != nullptr; }
    const NavMeshBuildSettings& settings() const { return settings_; }
    int tileCount() const { return tiles_; }
    int polygonCount() const { return polygons_; }
    float milliseconds() const { return ms_; }
    const std::vector<Vector3>& vertices() const { return vertices_; }

private:
    friend class NavMeshSurface;
    NavMeshBake() = default;
    dtNavMesh* mesh_ = nullptr; // owned until a surface adopts it
    NavMeshBuildSettings settings_;
    int tiles_ = 0, polygons_ = 0;
    float ms_ = 0.f;
    std::vector<Vector3> vertices_;
};
