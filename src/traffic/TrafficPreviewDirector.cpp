/*
 * Stages a junction scene, then mainly steers the camera. Update runs Place and Nightfall one time
 * each, guarded by placed_ and night_. Place fills nearby waypoints through the spawner, adds
 * pedestrians, and last sets the signal phase, which needs the cars already there to count them.
 * The police car found in Place is what LateUpdate follows after nightfall; without one the camera
 * stays on the junction.
 */
#include "traffic/TrafficPreviewDirector.h"
#include "effects/WorldLook.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/render/Renderer.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/CreateAI.h"
#include "traffic/Node.h"
#include "traffic/WaysControl.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr int kCars = 7;
constexpr float kNearest = 30.f, kFarthest = 110.f; // of placed cars from the junction
constexpr int kPedestrians = 10;
constexpr float kPedestrianRing = 17.f; // round the junction: its corners' sidewalks
} // namespace

void TrafficPreviewDirector::Update() {
    // After a few physics steps, so the ground is there for the placing ray.
    if (!placed_ && Time::timeSinceLevelLoad > 0.2) Place();
    if (!night_ && Time::timeSinceLevelLoad >= nightAt) Nightfall();
}

void TrafficPreviewDirector::LateUpdate() {
    if (!cameraTransform) return;
    Transform& cam = *cameraTransform;
    if (night_ && police) {
        Transform& car = police->transform();
        cam.SetPosition(car.TransformPoint({4.5f, 2.6f, 7.5f}));
        cam.LookAt(car.TransformPoint({0, 1.0f, 0}));
    } else {
        cam.SetPosition(viewFrom);
        cam.LookAt(junction);
    }
}

void TrafficPreviewDirector::Place() {
    // Set before the checks, so a scene lacking a spawner, manager or vehicle templates is tried
    // once and then left alone.
    placed_ = true;
    auto m = AIContoller::manager;
    if (!spawner || !m || m->vehicleTemplates.empty()) return;
    std::vector<Node*> nodes;
    gameObject()->scene()->ForEachObject([&](GameObject& g) {
        auto n = g.GetComponent<Node>();
        float d = Vec3::Distance(g.transform().position(), junction);
        if (n && d > kNearest && d < kFarthest) nodes.push_back(n.get());
    });
    // Nearest first, so the cars, and the police car above all, land close to the junction.
    std::sort(nodes.begin(), nodes.end(), [&](Node* a, Node* b) {
        return Vec3::Distance(a->transform().position(), junction) <
               Vec3::Distance(b->transform().position(), junction);
    });
    // A real copy: the manager's list is narrowed to one template for the police car and put back
    // from here after each attempt.
    const std::vector<Ref<GameObject>> all = m->vehicleTemplates;
    Ref<GameObject> policeTemplate;
    for (const auto& t : all)
        if (t && t->name == "Police") policeTemplate = t;
    int placed = 0;
    for (Node* n : nodes) {
        if (placed >= kCars) break;
        // The first car placed is the police car; the rest are any kind.
        if (!police && policeTemplate) m->vehicleTemplates = {policeTemplate};
        // Cleared so that a car left from the previous waypoint can't pass for a new one; a
        // waypoint that yields none doesn't use up a place.
        spawner->AiVehicleCreated = {};
        spawner->InstantiateVehicle(*n);
        m->vehicleTemplates = all;
        if (!spawner->AiVehicleCreated) continue;
        if (!police && policeTemplate) police = spawner->AiVehicleCreated;
        ++placed;
    }
    spawner->createVehicles = true;
    Log::Info("TrafficPreview: " + std::to_string(placed) + " cars placed on " +
              std::to_string(nodes.size()) + " nearby waypoints");
    PlacePedestrians(*m);
    RedForTheBusiestApproach();
}

// Staging for the view: the junction starts its cycle on the phase that
// shows red to the road most of the placed cars are driving in on, so
// they queue at the lights.
void TrafficPreviewDirector::RedForTheBusiestApproach() {
    Ref<WaysControl> ways;
    // Starting at kNearest means only an active WaysControl closer than 30 units can be chosen.
    float nearest = kNearest;
    gameObject()->scene()->ForEachObject([&](GameObject& g) {
        auto w = g.GetComponent<WaysControl>();
        float d = Vec3::Distance(g.transform().position(), junction);
        if (w && w->TCActive && d < nearest) ways = w, nearest = d;
    });
    if (!ways) return;
    std::array<int, 4> incoming{};
    for (const auto& root : gameObject()->scene()->roots()) {
        auto car = root->GetComponent<AIVehicle>();
        if (!car || !car->currentNode || !car->nextNode) continue;
        const float here = Vec3::Distance(car->transform().position(), junction);
        // Keeps only cars driving in: at 60 units with the next waypoint at 50 a car counts, with
        // it at 70 it doesn't.
        if (Vec3::Distance(car->nextNode->position(), junction) >= here) continue;
        // A car belongs to approach k when its waypoint shares a parent with waysConnected[k].
        for (size_t k = 0; k < incoming.size(); ++k)
            if (const auto& exit = ways->waysConnected[k];
                exit && exit->transform().parent() == car->currentNode->parent())
                ++incoming[k];
    }
    // Ties go to the lowest index: counts 3, 5, 5, 0 pick index 1, so exitBit is 2.
    const auto busiest = std::max_element(incoming.begin(), incoming.end());
    if (*busiest == 0) return;
    const int exitBit = 1 << int(busiest - incoming.begin());
    // Takes the first phase whose nonzero mask lacks that bit. With exitBit 2 and masks 2 and 5,
    // the second phase fits and TrafficNumber, one past the index, is set to 2. If none fits, the
    // signals are left as they were.
    for (size_t i = 0; i < ways->trafficNumbers.size() && int(i) < ways->TrafficWays; ++i)
        if (ways->trafficNumbers[i] != 0 && !(ways->trafficNumbers[i] & exitBit)) {
            ways->TrafficNumber = int(i) + 1;
            ways->TrafficTimer = ways->TrafficTime;
            ways->TrafficController();
            Log::Info("TrafficPreview: " + std::to_string(*busiest) + " cars drive in on the red");
            return;
        }
}

// People on the sidewalks round the junction, counted like the spawner's.
void TrafficPreviewDirector::PlacePedestrians(AIContoller& m) {
    if (m.humanTemplates.empty()) return;
    int placed = 0;
    for (int i = 0; i < kPedestrians && m.currentHumans < m.maxHumans; ++i) {
        // Half a step of offset puts the tries at 18, 54, 90 degrees and so on, at radii of 17, 21
        // and 25 units in turn.
        const float a = Mathf::PI * 2.f * (float(i) + 0.5f) / float(kPedestrians);
        const float r = kPedestrianRing + float(i % 3) * 4.f;
        NavMeshHit hit;
        // No navigable spot within 8 units skips this person; the try is still spent, so fewer
        // than ten may appear.
        if (!NavMesh::SamplePosition(junction + Vector3(std::cos(a), 0, std::sin(a)) * r, &hit,
                                     8.f))
            continue;
        const auto& t = m.humanTemplates[size_t(i) % m.humanTemplates.size()];
        GameObject::Instantiate(t.get(), hit.position, Quat::identity)->SetActive(true);
        m.currentHumans += 1;
        ++placed;
    }
    Log::Info("TrafficPreview: " + std::to_string(placed) + " pedestrians placed");
}

void TrafficPreviewDirector::Nightfall() {
    night_ = true;
    // Lamps, windows and the cars' head lamps lit, as in a night level (and
    // out again with the scene).
    GameObject* dark = GameObject::Create("Night", gameObject());
    // Kept inactive until `night` is set, so WorldLook already has the flag when the object goes
    // live.
    dark->SetActive(false);
    dark->AddComponent<WorldLook>()->night = true;
    dark->SetActive(true);
    if (sun) {
        sun->color = Color(0.55f, 0.62f, 0.9f);
        sun->intensity = 0.12f;
    }
    RenderSettings::ambientLight = Color(0.07f, 0.08f, 0.13f);
    RenderSettings::fogColor = Color::Hex(0x0b0e18);
    if (RenderSettings::skybox) {
        RenderSettings::skybox->color = Color(0.08f, 0.1f, 0.2f);
        RenderSettings::skybox->SetFloat("_Exposure", 0.25f);
    }
}
