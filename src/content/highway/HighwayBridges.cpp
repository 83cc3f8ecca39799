// "Bridges": wherever a road stands clear of the ground (the crossroad over
// the motorway, the ends of the slip roads), a concrete deck under it with
// parapets on both edges, and piers down to the ground, except where they
// would stand on a road below.
#include "content/Layers.h"
#include "content/city/CityMeshes.h"
#include "content/highway/HighwayWorldParts.h"
#include "platform/core/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Primitives.h"

namespace HighwayWorldParts {
namespace {
using namespace CityMeshes;

constexpr float kClear = 1.2f;     // metres above the ground that make a deck
constexpr float kDeck = 1.1f;      // deck thickness
constexpr float kParapet = 1.05f;  // parapet height
constexpr float kPierEvery = 24.f; // metres between piers

// Whether another road's surface lies under p, lower than `below`.
bool OverLowerRoad(const Context& c, Vector3 p, float below) {
    return c.layout.SurfaceHeight(p, 1e9f) < below;
}

// Runs of consecutive elevated samples of one road line.
std::vector<std::vector<Vector3>> ElevatedRuns(const Context& c, const HighwayLayout::Road& r) {
    std::vector<std::vector<Vector3>> runs;
    std::vector<Vector3> run;
    for (Vector3 p : r.line) {
        if (p.y - c.terrain.HeightAt(p.x, p.z) > kClear) {
            run.push_back(p);
        } else if (!run.empty()) {
            run.push_back(p); // close the deck on the first sample at ground level
            if (run.size() >= 2) runs.push_back(run);
            run.clear();
        }
    }
    if (run.size() >= 2) runs.push_back(run);
    return runs;
}
} // namespace

void BuildBridges(const Context& c) {
    GameObject* group = Group(c, "Bridges", Layers::Building);
    MeshBuilder deck, piers, walls;
    const Color concrete = Color::Hex(0xc9c6bf);
    for (const auto& r : c.layout.roads) {
        if (r.kind == HighwayLayout::Kind::Motorway) continue;
        const float half = HighwayLayout::HalfWidth(r);
        for (const auto& run : ElevatedRuns(c, r)) {
            AddWall(deck, run, false, -half, -kDeck, 0.f, concrete);
            AddWall(deck, run, false, half, -kDeck, 0.f, concrete);
            AddRibbon(deck, run, false, -half, half, -kDeck, Color::Hex(0x9c9a94));
            AddWall(walls, run, false, -half - 0.1f, 0.f, kParapet, concrete);
            AddWall(walls, run, false, half + 0.1f, 0.f, kParapet, concrete);
            float since = kPierEvery * 0.5f;
            for (size_t i = 1; i < run.size(); ++i) {
                since += glm::length(Vector2(run[i].x - run[i - 1].x, run[i].z - run[i - 1].z));
                if (since < kPierEvery) continue;
                Vector3 p = run[i];
                float ground = c.terrain.HeightAt(p.x, p.z);
                float height = p.y - kDeck - ground;
                if (height < 1.f || OverLowerRoad(c, p, p.y - 2.f)) continue;
                since = 0.f;
                Vector3 dir = HighwayLayout::Direction(run[i - 1], run[i]);
                AddBox(piers, {p.x, ground + height * 0.5f - 0.5f, p.z},
                       {half * 1.2f, height + 1.f, 1.4f}, 3.f, concrete, FacingDirection(dir));
            }
        }
    }
    auto mat = Mat("BridgeConcrete", Color::White(), "concrete", 1.f / 3.f);
    Visual("Decks", group, deck.Build(), mat)->layer = Layers::Building;
    Visual("Piers", group, piers.Build(), mat)->layer = Layers::Building;
    MeshPtr parapets = walls.Build();
    GameObject* p = Visual("Parapets", group, parapets, mat);
    p->layer = Layers::Building;
    p->AddComponent<MeshCollider>()->sharedMesh = parapets;
}

} // namespace HighwayWorldParts
