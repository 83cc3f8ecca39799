/*
 * Returns a scene entry whose callback loads the map and level files and assembles the scene from
 * them. The bus must exist before the camera flight and the route setup, which both hold
 * references into it. The route component then links the two halves: RouteSetup gets it together
 * with its end points, and the minimap HUD gets the same one to show.
 */
#include "content/city/CityPreviewScene.h"
#include "content/Layers.h"
#include "content/city/CityWorld.h"
#include "content/city/DaySky.h"
#include "content/city/MinimapHud.h"
#include "content/city/RouteSetup.h"
#include "content/level/LevelData.h"
#include "content/models/BusModels.h"
#include "content/ui/UiFactory.h"
#include "effects/FlyOverCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapSizeManager.h"
#include "platform/minimap/MinimapView.h"
#include "platform/render/Renderer.h"

namespace {
GameObject* Place(const char* name, const LevelData::Pose& pose) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetLocalPosition(pose.position);
    g->transform().SetLocalRotation(Quat::Euler(0, pose.heading, 0));
    return g;
}

void Build(Scene&) {
    std::string error;
    const std::string dir = LevelData::AssetDir() + "/levels/city/";
    auto map = LevelData::LoadMap(dir + "map.json", &error, LevelData::Traffic::Streets);
    // The level is tried only once the map has loaded, so after a failed map the shared error
    // string still holds the map's message.
    auto level = map ? LevelData::LoadLevel(dir + "level1.json", &error) : std::nullopt;
    // Sky and camera come before the check below, so a failed load still leaves a scene with a
    // camera in it, plus the logged error.
    BuildDaySky();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->farClipPlane = 1200.f;
    if (!map || !level) {
        Log::Error("CityPreview: " + error);
        return;
    }
    BuildCityWorld(*map, nullptr);

    GameObject* bus = BusModels::Build(BusModels::ForIndex(0), "Bus");
    bus->tag = "Player";
    bus->transform().SetLocalPosition(level->start.position + Vector3(0, 0.03f, 0));
    bus->transform().SetLocalRotation(Quat::Euler(0, level->start.heading, 0));
    // A child of the bus with no offset of its own, so the route's start moves with the bus.
    GameObject* marker = GameObject::Create("MinimapMarker", bus);
    marker->tag = "PlayerMinimap";
    GameObject* pickup = Place("PickupTarget", level->pickup.pose);

    auto* fly = cam->AddComponent<FlyOverCamera>();
    fly->target = Ref<Transform>(&bus->transform());
    fly->lookOffset = {45, 0, 60};
    fly->radius = 55.f;
    fly->height = 34.f;
    fly->angle = 215.f;
    fly->degreesPerSecond = 1.5f;

    GameObject* map3d = GameObject::Create("MinimapRoute");
    auto* route = map3d->AddComponent<MinimapRoute>();
    auto* setup = map3d->AddComponent<RouteSetup>();
    setup->route = Ref<MinimapRoute>(route);
    setup->start = Ref<Transform>(&marker->transform());
    setup->destination = Ref<Transform>(&pickup->transform());
    BuildMinimapHud(Ui::MakeCanvas("HUD", 10), Ref<MinimapRoute>(route));
}
} // namespace

SceneEntry CityPreviewScene() {
    return {"CityPreview", [](Scene& s, std::shared_ptr<void>) { Build(s); }};
}
