#include "content/offroad/GamePlayOffroadScene.h"
#include "content/gameplay/GameplayInterface.h"
#include "content/gameplay/GameplayWorld.h"
#include "content/gameplay/PlayerBuses.h"
#include "content/offroad/OffroadCutScene.h"
#include "content/offroad/OffroadLoad.h"
#include "content/offroad/OffroadWorld.h"
#include "content/traffic/CityPedestrians.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelWeather.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/vehicle/SurfaceGrip.h"

namespace {
// A level's places lie on the tracks: each takes the bed's height and the
// track's direction there (the file's heading says which way along it).
void OntoTracks(LevelData::Pose& pose, const OffroadLoad& load) {
    RoadGraph::Projection on = load.graph.Nearest(pose.position);
    if (on.from < 0) return;
    Vector3 d = load.graph.node(on.to) - load.graph.node(on.from);
    float a = pose.heading * Mathf::Deg2Rad;
    if (d.x * std::sin(a) + d.z * std::cos(a) < 0.f) d = -d;
    pose.position = {on.point.x, load.terrain.Height(on.point.x, on.point.z), on.point.z};
    if (d.x != 0.f || d.z != 0.f) pose.heading = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
}

LevelData::Level PlacedLevel(LevelData::Level level, const OffroadLoad& load) {
    OntoTracks(level.start, load);
    OntoTracks(level.pickup.pose, load);
    if (level.fuel) OntoTracks(level.fuel->pose, load);
    for (auto& c : level.checkpoints) OntoTracks(c, load);
    if (level.adPoint) OntoTracks(*level.adPoint, load);
    OntoTracks(level.finish.pose, load);
    return level;
}

// Dry tyre grip by the ground's surface; rain and snow lower it.
void BuildGrip(GameplayScript& gs, const std::shared_ptr<OffroadLoad>& load) {
    auto* grip = GameObject::Create("SurfaceGrip")->AddComponent<SurfaceGrip>();
    grip->surfaceAt = [load](Vector3 p) {
        return OffroadTerrain::Grip(load->terrain.SurfaceAt(p.x, p.z));
    };
    gs.InLevelWeather().Grip = grip;
    gs.InLevelWeather().WeatherGrip = {1.f, 0.8f, 0.6f, 0.72f,
                                       1.f}; // sunny, rainy, snow, storm, night
}
} // namespace

void BuildGamePlayOffroadScene(Scene& scene, std::shared_ptr<OffroadLoad> load) {
    if (!load) load = PrepareOffroadLoad();
    if (!load->ok()) {
        Log::Error("GamePlayOffroad: " + load->error);
        BuildLevelLoadError(load->error);
        return;
    }
    auto* gs = GameObject::Create("GameplayScript")->AddComponent<GameplayScript>();
    BuildGrip(*gs, load);
    BuildLightsAndWeather(*gs);
    gs->Environment = BuildOffroadWorld(*load, scene);
    gs->Environment->SetActive(false); // the controller switches it on at set-up
    gs->TotalCars = BuildPlayerBuses(GameObject::Create("Buses"));
    // The villagers' surface.
    if (load->walkable) scene.GetOrAddSystem<NavMeshSurface>().Adopt(*load->walkable);
    GameObject* rig = BuildChaseCamera(*gs);
    BuildGameplaySounds(*gs, GameMode::Offroad);

    // The levels on the tracks, and the track graph their routes follow.
    std::vector<LevelData::Level> levels;
    for (const LevelData::Level& level : load->levels) levels.push_back(PlacedLevel(level, *load));
    BuildLevels(*gs, GameMode::Offroad, levels, load->graph);
    BuildGameplayInterface(*gs, rig);

    // The first level opens with a flight over its route.
    const LevelData::Level& first = levels.front();
    std::vector<Vector3> route =
        load->graph.Route(first.start.position, first.pickup.pose.position);
    std::vector<Vector3> rest =
        load->graph.Route(first.pickup.pose.position, first.finish.pose.position);
    route.insert(route.end(), rest.begin() + (rest.empty() ? 0 : 1), rest.end());
    BuildOffroadCutScene(gs->GameLevelOffroadMode.front().StartPoint->parent()->gameObject(), route,
                         *gs);
}
