/*
 * Assembles the static city under one root and supplies the helpers its part builders share. A
 * Context carries the map, the road layout and the root through the builders, which add their
 * groups in turn. What exists at that point is marked static before the moving set pieces join,
 * and the minimap is then filled from the same map and layout.
 */
#include "content/city/CityWorld.h"
#include "content/city/CityWorldParts.h"
#include "content/setpieces/CitySetPieces.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/StaticBatch.h"
#include <algorithm>

namespace CityWorldParts {
GameObject* Group(const Context& c, const char* name, int layer) {
    GameObject* g = GameObject::Create(name, c.root);
    g->layer = layer;
    return g;
}

void StandingBox(GameObject* g, Vector3 foot, Vector3 size) {
    constexpr float kLift = 0.12f;
    auto* box = g->AddComponent<BoxCollider>();
    // A 3 m prop gets a box 2.88 high, from 0.12 to 3.0, so the top stays at the full size. The
    // lower limit keeps very flat props from a zero or negative height.
    box->size = {size.x, std::max(size.y - kLift, 0.01f), size.z};
    box->center = foot + Vector3(0, kLift + box->size.y * 0.5f, 0);
}

// A 12 by 80 strip full of trees is not a park, while a 40 by 30 area with one tree on its edge
// is.
bool IsPark(const LevelData::Map& map, const LevelData::Area& a) {
    constexpr float kStreetWidth = 20.f; // sidewalks with street trees stay paved
    if (std::min(a.size.x, a.size.y) < kStreetWidth) return false;
    return std::any_of(map.trees.begin(), map.trees.end(), [&](Vector3 t) {
        return std::abs(t.x - a.centre.x) <= a.size.x * 0.5f &&
               std::abs(t.z - a.centre.z) <= a.size.y * 0.5f;
    });
}
} // namespace CityWorldParts

GameObject* BuildCityWorld(const LevelData::Map& map, GameObject* parent) {
    // The layout made here lives only until the call returns, so builders must not keep references
    // to it.
    return BuildCityWorld(map, CityRoadLayout::Make(map), parent);
}

GameObject* BuildCityWorld(const LevelData::Map& map, const CityRoadLayout& layout,
                           GameObject* parent) {
    using namespace CityWorldParts;
    GameObject* root = GameObject::Create("Environment", parent);
    Context c{map, layout, root};
    BuildGround(c);
    BuildRoads(c);
    BuildSidewalks(c);
    BuildBuildings(c);
    BuildTrees(c);
    BuildStreetLamps(c);
    BuildBusStops(c);
    BuildFuelStations(c);
    BuildSignalPosts(c);
    StaticBatch::MarkStatic(root); // all of it so far stands still; the set pieces move
    BuildCitySetPieces(root);
    // Without a scene the city is still built and returned, just with no minimap data.
    if (Scene* scene = root->scene())
        FillMinimapWorld(map, layout, scene->GetOrAddSystem<MinimapWorld>());
    else
        Log::Warning("BuildCityWorld: no scene to hold the minimap world");
    return root;
}
