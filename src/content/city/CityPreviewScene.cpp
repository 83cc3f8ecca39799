#include "content/city/CityPreviewScene.h"
#include "content/Layers.h"
#include "content/city/CityWorld.h"
#include "content/city/FlyOverCamera.h"
#include "content/city/RouteSetup.h"
#include "content/level/LevelData.h"
#include "content/ui/UiFactory.h"
#include "effects/ImageManipulator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapSizeManager.h"
#include "platform/minimap/MinimapView.h"
#include "platform/render/LowPoly.h"
#include "platform/render/Renderer.h"

namespace {
void Sky() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().localRotation = Quat::Euler(48, -35, 0);
    auto* light = sun->AddComponent<Light>();
    light->color = Color::Hex(0xfff4e0);
    light->intensity = 1.05f;
    RenderSettings::ambientLight = Color(0.42f, 0.45f, 0.5f);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::Hex(0xc4d4e4);
    RenderSettings::fogDensity = 0.0022f;
    auto sky = std::make_shared<Material>();
    sky->name = "Sky";
    sky->SetFloat("_Rotation", 20.f);
    sky->SetFloat("_Exposure", 1.05f);
    RenderSettings::skybox = sky;
}

GameObject* Place(const char* name, const LevelData::Pose& pose) {
    GameObject* g = GameObject::Create(name);
    g->transform().localPosition = pose.position;
    g->transform().localRotation = Quat::Euler(0, pose.heading, 0);
    return g;
}

// The corner minimap with its zoom and full-map buttons, and the full map.
void Hud(Ref<MinimapRoute> route) {
    GameObject* canvas = Ui::MakeCanvas("HUD", 10);
    GameObject* mini = GameObject::Create("Minimap", canvas);
    mini->layer = Layers::UI;
    Ui::Place(mini, {1, 1}, {-215, -215}, {360, 360});
    auto* view = mini->AddComponent<MinimapView>();
    view->route = route;
    Ref<MinimapView> viewRef(view);
    Ui::MakeButton(mini, "ZoomIn", "+", {0, 0}, {10, 10}, {72, 72}, [viewRef] {
        if (viewRef) viewRef->ZoomIn();
    });
    Ui::MakeButton(mini, "ZoomOut", "-", {1, 0}, {-10, 10}, {72, 72}, [viewRef] {
        if (viewRef) viewRef->ZoomOut();
    });
    Button* openButton =
        Ui::MakeButton(mini, "FullMapButton", "MAP", {0.5f, 0}, {0, -34}, {150, 64}, [] {});
    GameObject* full = Ui::Panel(canvas, "FullMap", Color::Hex(0x0f1b2d, 0.97f));
    GameObject* window = GameObject::Create("MapWindow", full);
    window->layer = Layers::UI;
    auto* windowRect = Ui::Fill(window, 60.f);
    GameObject* image = GameObject::Create("MapImage", window);
    image->layer = Layers::UI;
    auto* imageRect = Ui::Fill(image);
    auto* whole = image->AddComponent<MinimapView>();
    whole->route = route;
    whole->wholeMap = true;
    whole->shape = MinimapView::Shape::RoundedRect;
    whole->routeWidth = 7.f;
    Button* close = Ui::MakeButton(
        full, "CloseButton", "X", {1, 1}, {-70, -70}, {90, 90}, [] {}, Ui::Palette::Negative);

    auto* manipulator = full->AddComponent<ImageManipulator>();
    manipulator->maskImageRectTransform = Ref<RectTransform>(windowRect);
    manipulator->rawImageRectTransform = Ref<RectTransform>(imageRect);
    Ref<ImageManipulator> m(manipulator);

    auto* sizes = canvas->AddComponent<MinimapSizeManager>();
    sizes->miniMap = Ref<GameObject>(mini);
    sizes->fullMap = Ref<GameObject>(full);
    sizes->openButton = Ref<Button>(openButton);
    sizes->closeButton = Ref<Button>(close);
    sizes->onFullMapOpened.AddListener([m] {
        if (!m) return;
        m->StoreInitials();
        m->fullMapMode = true;
    });
    sizes->onFullMapClosed.AddListener([m] {
        if (!m) return;
        m->RevertToInitialValues();
        m->fullMapMode = false;
    });
}

void Build(Scene&) {
    std::string error;
    const std::string dir = LevelData::AssetDir() + "/levels/city/";
    auto map = LevelData::LoadMap(dir + "map.json", &error);
    auto level = map ? LevelData::LoadLevel(dir + "level1.json", &error) : std::nullopt;
    Sky();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>()->farClipPlane = 1200.f;
    if (!map || !level) {
        Log::Error("CityPreview: " + error);
        return;
    }
    BuildCityWorld(*map, nullptr);

    GameObject* bus = LowPoly::Bus("Bus", Color::Hex(0xffc107));
    bus->tag = "Player";
    bus->transform().localPosition = level->start.position + Vector3(0, 0.03f, 0);
    bus->transform().localRotation = Quat::Euler(0, level->start.heading, 0);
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
    Hud(Ref<MinimapRoute>(route));
}
} // namespace

SceneEntry CityPreviewScene() {
    return {"CityPreview", [](Scene& s, std::shared_ptr<void>) { Build(s); }};
}
