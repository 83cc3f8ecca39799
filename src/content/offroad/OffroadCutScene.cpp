/*
 * Builds a two-shot opening flight under the level's group: a high pass along the route, then a
 * low approach to the bus. FlightCamera makes each shot from a path and matching look-at points,
 * Thinned supplies the high path, and a CutSceneManager receives both cameras, the total length
 * and the interface to hold back.
 */
#include "content/offroad/OffroadCutScene.h"
#include "content/ui/UiFactory.h"
#include "effects/CameraFlight.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/LevelOptions.h"
#include "platform/render/Renderer.h"
#include "player/CutSceneManager.h"
#include "player/Level1Cutscene.h"

namespace {
GameObject* FlightCamera(GameObject* parent, const char* name, std::vector<Vector3> path,
                         std::vector<Vector3> lookAt, float duration) {
    GameObject* g = GameObject::Create(name, parent);
    auto* cam = g->AddComponent<Camera>();
    cam->depth = 10.f; // over the chase camera
    cam->farClipPlane = 1500.f;
    cam->fieldOfView = 55.f;
    auto* flight = g->AddComponent<CameraFlight>();
    flight->path = std::move(path);
    flight->lookAt = std::move(lookAt);
    flight->duration = duration;
    return g;
}

// Every `step`-th point of the route, raised by `lift`.
std::vector<Vector3> Thinned(const std::vector<Vector3>& route, size_t step, float lift) {
    std::vector<Vector3> out;
    for (size_t i = 0; i < route.size(); i += step) out.push_back(route[i] + Vector3(0, lift, 0));
    // The end is added whatever the step, so the flight reaches it: 20 points at step 2 give
    // indices 0 to 18, then 19.
    if (!route.empty()) out.push_back(route.back() + Vector3(0, lift, 0));
    return out;
}
} // namespace

GameObject* BuildOffroadCutScene(GameObject* levelGroup, const std::vector<Vector3>& route,
                                 GameplayScript& gs) {
    GameObject* root = GameObject::Create("CutScene", levelGroup);
    // With no line to fly along, the caller gets a bare "CutScene" object without cameras, manager
    // or button.
    if (route.size() < 2) return root;
    // Ten seconds high above the route, looking ahead along it.
    std::vector<Vector3> high = Thinned(route, std::max<size_t>(1, route.size() / 8), 55.f);
    // Each camera point looks at the one after it; the extra point below keeps both lists equally
    // long.
    std::vector<Vector3> ahead(high.begin() + 1, high.end());
    ahead.push_back(route.back());
    for (Vector3& p : ahead) p.y -= 50.f;
    GameObject* first = FlightCamera(root, "Camera1", high, ahead, 10.f);
    // Then down onto the bus at the start.
    Vector3 start = route.front(), next = route[std::min<size_t>(8, route.size() - 1)];
    // Points from the route's ninth point (or its last) back past the start, so it lies behind the
    // bus; the two must be apart on the ground plane. For a start at the origin heading +Z, back
    // is (0, 0, -1), side is (-1, 0, 0) and the camera begins at (-12, 14, -30).
    Vector3 back = glm::normalize(Vector3(start.x - next.x, 0, start.z - next.z));
    Vector3 side(back.z, 0, -back.x);
    GameObject* second = FlightCamera(root, "Camera2",
                                      {start + back * 30.f + side * 12.f + Vector3(0, 14, 0),
                                       start + back * 16.f + side * 6.f + Vector3(0, 5, 0)},
                                      {start, start + Vector3(0, 1.5f, 0)}, 2.f);
    second->SetActive(false);

    auto* cut = root->AddComponent<CutSceneManager>();
    cut->Cameras = {first, second};
    // The sum of the two flights, 10 s and 2 s; change it together with them.
    cut->length = 12.f;
    cut->blockedWhileRunning = {
        gs.Dashboard().StartPanel, Ref<GameObject>(gs.Options().MainCanvas ? gs.Options().MainCanvas->gameObject() : nullptr)};
    root->AddComponent<Level1Cutscene>();

    GameObject* canvas = Ui::MakeCanvas("CutSceneCanvas", 5, root);
    Ui::MakeButton(canvas, "Skip", "SKIP", {1, 0}, {-170, 110}, {260, 100},
                   [cut = Ref<CutSceneManager>(cut)] {
                       if (cut) cut->SkipButtonClick();
                   });
    return root;
}
