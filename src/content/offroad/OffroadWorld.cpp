/*
 * Assembles the offroad environment under one root from data and meshes already prepared in the
 * load, which it only reads. The ground, river and woods go in first and are marked static; the
 * village and the set pieces follow, since they hold things that move or get knocked over and look
 * after their own marking. The minimap is filled last from the same tracks and blocks, so it
 * agrees with the land. The two small ground queries at the top also serve the other builders when
 * they place objects.
 */
#include "content/offroad/OffroadWorld.h"
#include "content/Layers.h"
#include "content/city/CityMeshes.h"
#include "content/offroad/OffroadLayout.h"
#include "content/offroad/OffroadLoad.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/StaticBatch.h"

using namespace CityMeshes;
using namespace OffroadLayout;

namespace OffroadParts {
// Half the width is taken off before comparing, so the nearest edge wins, not the nearest centre
// line: a 6 m track 10 m away gives 7, but a 10 m one 11 m away gives 6. With no tracks the result
// is 1e30, which reads as clear everywhere.
float TrackClearance(const OffroadLoad& load, float x, float z) {
    float best = 1e30f;
    for (const OffroadTrack& t : load.terrain.tracks) {
        float d = RoadGraph::DistanceToPolyline({x, 0, z}, t.line) - t.width * 0.5f;
        best = std::min(best, d);
    }
    return best;
}

// Lift may be negative, as for houses sunk into the land. The result is a world position that
// callers use as a local one, so the groups they place things under must stay at the origin.
Vector3 OnGround(const OffroadLoad& load, float x, float z, float lift) {
    return {x, load.terrain.Height(x, z) + lift, z};
}
} // namespace OffroadParts

namespace {
constexpr float kTrackSnow = 0.25f; // of a full cover, on the tracks

void BuildTerrain(const OffroadLoad& load, GameObject* root) {
    GameObject* terrain = GameObject::Create("Terrain", root);
    // The collider here and the drawn chunks below share a layer, so anything that filters by
    // layer treats the land seen and the land touched alike.
    terrain->layer = Layers::Road;
    load.terrain.field.AddCollider(*terrain)->friction = 0.9f;
    auto ground = Mat("Ground", Color::White(), "noise", 1.f);
    for (size_t i = 0; i < load.ground.size(); ++i) {
        // Chunks sit in world space; the collider's object sits at the corner.
        GameObject* chunk = Visual("Chunk" + std::to_string(i), root, load.ground[i], ground);
        chunk->layer = Layers::Road;
    }
    GameObject* tracks = GameObject::Create("Tracks", root);
    // Wheels keep the tracks open: snow settles on them only in thin patches,
    // so their ruts, crown and verges still show against the white land.
    auto gravel = Mat("Gravel", Color::White(), "noise", 1.f);
    auto dirt = Mat("Dirt", Color::White(), "dirt", 1.f);
    for (const MaterialPtr& m : {gravel, dirt}) m->SetFloat("_Snow", kTrackSnow);
    // The index is a fixed agreement with whoever fills the load: 0 holds the gravel tracks, 1 the
    // dirt ones. Swapping them would only show as wrong materials.
    Visual("Gravel", tracks, load.tracks[0], gravel);
    Visual("Dirt", tracks, load.tracks[1], dirt);
    for (auto& r : tracks->GetComponentsInChildren<MeshRenderer>()) r->castShadows = false;
}

void BuildRiver(const OffroadLoad& load, GameObject* root) {
    GameObject* river = GameObject::Create("River", root);
    auto water = Mat("Water", Color(0.32f, 0.5f, 0.58f, 0.82f), "water", 1.f);
    water->transparent = true;
    Visual("Water", river, load.water, water)->GetComponent<MeshRenderer>()->castShadows = false;

    // The wooden bridge: plank bays along the track's own bed (so the deck
    // meets the approaches), on piles, with rails.
    GameObject* bridge = GameObject::Create("WoodenBridge", river);
    auto planks = Mat("BridgePlanks", Color::Hex(0x9b7650), "wood", 0.5f);
    auto beams = Mat("BridgeBeams", Color::Hex(0x6e5236), "wood", 0.5f);
    // These meshes are made once and shared by every bay, also on later builds. The rail is 1 m
    // long so that each bay can stretch it to its own length.
    static MeshPtr rail = Primitives::Box({0.15f, 0.12f, 1.f});
    static MeshPtr post = Primitives::Box({0.18f, 1.1f, 0.18f});
    static MeshPtr pile = Primitives::Cylinder(0.25f, 5.f, 8);
    const float width = 8.f;
    int bay = 0;
    // Testing i + 1 against the size lets a line with no points or just one pass without a bay;
    // size() - 1 would wrap round on an empty line.
    for (const OffroadTrack& t : load.terrain.tracks)
        for (size_t i = 0; i + 1 < t.line.size(); ++i) {
            Vector3 a = t.line[i], b = t.line[i + 1];
            Vector3 mid = (a + b) * 0.5f;
            // A segment becomes a bay when its midpoint is within 12 m of the bridge's z and 23 m
            // of the river's centre line, which makes a deck about 46 m long.
            if (std::abs(mid.z - kBridgeZ) > 12.f || std::abs(mid.x - RiverX(mid.z)) > 23.f)
                continue;
            // The extra 5 cm makes neighbouring bays overlap, so no slits open between them.
            float len = glm::length(b - a) + 0.05f;
            GameObject* g = GameObject::Create("Bay" + std::to_string(bay), bridge);
            g->layer = Layers::Road;
            g->transform().SetLocalPosition(mid);
            // Local Z now runs along the track, which is why len is the z size of all the parts.
            // The two points must differ, or there is no direction to look along.
            g->transform().SetLocalRotation(Quat::LookRotation(b - a));
            // Planks and collider both have their top at y = 0, the height of the track's line:
            // -0.15 + 0.15 here and -0.2 + 0.2 below. Wheels therefore roll on the visible deck
            // without a step at its ends.
            Visual("Planks", g, Primitives::Box({width, 0.3f, len}), planks, {0, -0.15f, 0});
            for (float x : {-width * 0.5f, width * 0.5f}) {
                GameObject* r = Visual("Rail", g, rail, beams, {x, 1.f, 0});
                r->transform().SetLocalScale({1, 1, len});
                if (bay % 2 == 0) Visual("Post", g, post, beams, {x, 0.5f, 0});
            }
            // Piles go under bays 1, 4, 7 and so on, while posts stand on the even ones. The
            // counter grows only for segments that were kept, so the pattern starts at the bridge
            // and not at the track's first point.
            if (bay % 3 == 1)
                for (float x : {-width * 0.35f, width * 0.35f})
                    Visual("Pile", g, pile, beams, {x, -5.2f, 0});
            auto* box = g->AddComponent<BoxCollider>();
            box->size = {width, 0.4f, len};
            box->center = {0, -0.2f, 0};
            ++bay;
        }

    // The ford: marker posts either side of the crossing.
    GameObject* ford = GameObject::Create("Ford", river);
    auto pole = Mat("FordPole", Color::Hex(0xe8e8e8), "stripes", 0.5f);
    float fx = RiverX(kFordZ);
    for (float dx : {-12.f, -4.f, 4.f, 12.f})
        for (float dz : {-4.5f, 4.5f})
            Visual("Pole", ford, Primitives::Cylinder(0.08f, 1.6f, 6), pole,
                   OffroadParts::OnGround(load, fx + dx, kFordZ + dz));
}

// The minimap system may already exist with older contents, so each list is cleared before it is
// filled. roadLines and roadWidths are matched by index and must be pushed in pairs.
void FillMinimap(const OffroadLoad& load, MinimapWorld& w) {
    w.graph = load.graph;
    w.roadLines.clear();
    w.roadWidths.clear();
    for (const OffroadTrack& t : load.terrain.tracks) {
        w.roadLines.push_back(t.line);
        w.roadWidths.push_back(t.width);
    }
    w.areas.clear();
    for (const auto& b : load.map->blocks)
        w.areas.push_back({b.centre, b.size, MinimapWorld::Area::Kind::Building});
    // A round wood becomes a square with a side of 1.5 radii: radius 40 gives 60 by 60, whose
    // corners lie about 42 from the centre. The wood's centre is a plan point, so its y is world
    // Z.
    for (const Wood& wood : Woods())
        w.areas.push_back({{wood.centre.x, 0, wood.centre.y},
                           Vector2(wood.radius * 1.5f),
                           MinimapWorld::Area::Kind::Park});
    const float half = kExtent * 0.5f;
    w.mapMin = {-half, 0, -half};
    w.mapMax = {half, 0, half};
}
} // namespace

GameObject* BuildOffroadWorld(const OffroadLoad& load, Scene& scene) {
    GameObject* root = GameObject::Create("Environment");
    BuildTerrain(load, root);
    BuildRiver(load, root);
    OffroadParts::BuildWoodsAndRocks(load, root);
    StaticBatch::MarkStatic(root); // the ground, river and woods stand still
    OffroadParts::BuildVillageAndFarm(load, root);
    OffroadParts::BuildTrackSetPieces(load, root);
    FillMinimap(load, scene.GetOrAddSystem<MinimapWorld>());
    return root;
}
