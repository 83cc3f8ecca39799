#include "content/traffic/TrafficPreviewScene.h"
#include "content/city/CityWorld.h"
#include "content/city/DaySky.h"
#include "content/level/LevelData.h"
#include "content/traffic/CityPedestrians.h"
#include "content/traffic/CityTraffic.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Renderer.h"
#include "traffic/AIContoller.h"
#include "traffic/CreateAI.h"
#include "traffic/TrafficPreviewDirector.h"

namespace {
void Build(Scene& scene) {
    std::string error;
    auto map = LevelData::LoadMap(LevelData::AssetDir() + "/levels/city/map.json", &error,
                                  LevelData::Traffic::Streets);
    Light* sun = BuildDaySky();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->farClipPlane = 900.f;
    // Sun and camera already exist here, so a failed load leaves an empty but lit scene, with the
    // reason in the log.
    if (!map) {
        Log::Error("TrafficPreview: " + error);
        return;
    }
    // Points into the map's own list, so the map must stay alive and unchanged while this is used.
    const LevelData::Junction* junction = nullptr;
    for (const auto& j : map->junctions)
        if (!j.phases.empty()) {
            junction = &j;
            break;
        }
    if (!junction) {
        Log::Error("TrafficPreview: the city has no signalled junction");
        return;
    }
    GameObject* world = BuildCityWorld(*map, nullptr);
    // Look down the first road that meets the junction, so cars queue toward the camera.
    Vector3 along{0, 0, 1};
    float best = 1e9f;
    for (const auto& r : map->roads)
        for (const Vector3* end : {&r.points.front(), &r.points.back()}) {
            float d = Vec3::Distance(*end, junction->position);
            if (d < best) {
                best = d;
                // The neighbour of the nearest road end gives the direction away from the
                // junction, so a road needs at least two points. Height is dropped to keep the
                // direction level, and on equal distances the earlier road wins.
                const Vector3& inner =
                    end == &r.points.front() ? r.points[1] : r.points[r.points.size() - 2];
                along = glm::normalize(Vector3(inner.x - end->x, 0, inner.z - end->z));
            }
        }
    // Steps 30 out along the road, 13 up and 7 to the side. With along = (0, 0, 1) the offset is
    // (-7, 13, 30).
    const Vector3 viewFrom = junction->position + along * 30.f + Vector3(0, 13.f, 0) +
                             Vector3(along.z, 0, -along.x) * -7.f;
    // The viewer stands in for the player's bus where the camera is, above
    // the road: signals light up and cars stay, yet nobody brakes for it.
    GameObject* viewer = GameObject::Create("Viewer");
    viewer->transform().SetLocalPosition(viewFrom);
    GameObject* traffic = BuildCityTraffic(*map, world, {});
    auto walkable = NavMeshBake::Bake(CityPedestrians::WalkableSource(*map));
    CityPedestrians::Build(scene, *walkable, traffic);
    auto manager = traffic ? traffic->GetComponent<AIContoller>() : Ref<AIContoller>();
    if (manager) manager->player = Ref<Transform>(&viewer->transform());
    GameObject* spawnerObject = traffic ? traffic->FindChild("Spawner") : nullptr;
    auto spawner = spawnerObject ? spawnerObject->GetComponent<CreateAI>() : Ref<CreateAI>();
    if (spawner) {
        spawnerObject->transform().SetLocalPosition(junction->position);
        // Placed cars first; the spawner's ring fills in after them.
        spawner->createVehicles = false;
    }

    GameObject* director = GameObject::Create("TrafficPreviewDirector");
    auto* d = director->AddComponent<TrafficPreviewDirector>();
    d->junction = junction->position;
    d->viewFrom = viewFrom;
    d->nightAt = TrafficPreview::kNightAt;
    d->sun = Ref<Light>(sun);
    d->cameraTransform = Ref<Transform>(&cam->transform());
    d->spawner = spawner;
}
} // namespace

SceneEntry TrafficPreviewScene() {
    return {"TrafficPreview", [](Scene& s, std::shared_ptr<void>) { Build(s); }};
}
