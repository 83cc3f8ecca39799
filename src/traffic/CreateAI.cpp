#include "traffic/CreateAI.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/CameraMath.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/Node.h"
#include "traffic/WaysControl.h"
#include <algorithm>
#include <tuple>

void CreateAI::Awake() {
    AICScript = AIContoller::manager;
    // Room for what a spawn point's clearance sphere meets (road, kerbs,
    // cars, people), so a spawn's check does not grow the list in play.
    nearFound_.reserve(64);
    // And for the waypoints in the search sphere: up to about 160 where the
    // network is densest.
    nodesFound_.reserve(256);
    spawnPoints_.reserve(256);
}

void CreateAI::Start() {
    if (!AICScript) AICScript = AIContoller::manager;
    if (!AICScript) return;
    placed_.reserve(size_t(std::max(AICScript->maxVehicles, 0)));
    for (const auto& t : AICScript->vehicleTemplates)
        if (createVehicles) GameObject::Pool(t.get(), AICScript->maxVehicles);
    for (const auto& t : AICScript->humanTemplates)
        if (createHumans) GameObject::Pool(t.get(), AICScript->maxHumans);
}

bool CreateAI::InMainCameraView(Vector3 boundsMin, Vector3 boundsMax) {
    auto cam = Camera::main();
    // Without a main camera everything counts as out of view, so spawning goes on.
    if (!cam) return false;
    const Transform& t = cam->transform();
    // The floor of 1 avoids a division by zero when the screen has no height.
    float aspect = float(Screen::width) / float(std::max(1, Screen::height));
    Matrix4 vp =
        CameraMath::Projection(cam->fieldOfView, aspect, cam->nearClipPlane, cam->farClipPlane) *
        CameraMath::View(t.position(), t.rotation());
    return Frustum(vp).Intersects(boundsMin, boundsMax);
}

void CreateAI::ReleaseRemovedCars() {
    // A car destroyed elsewhere leaves an empty reference in placed_. With 7 cars counted and 2
    // such references the count becomes 5, and erasing them keeps them from being subtracted again
    // next frame.
    const auto gone = std::remove_if(placed_.begin(), placed_.end(),
                                     [](const Ref<GameObject>& car) { return !car; });
    AICScript->currentVehicles =
        std::max(0, AICScript->currentVehicles - int(placed_.end() - gone));
    placed_.erase(gone, placed_.end());
}

void CreateAI::Update() {
    // Awake may run before the manager has published itself, so the lookup is repeated here.
    // ReleaseRemovedCars uses the pointer unchecked and must stay below these lines.
    if (!AICScript) AICScript = AIContoller::manager;
    if (!AICScript) return;
    ReleaseRemovedCars();
    if (createHumans && !AICScript->humanTemplates.empty()) {
        if (humanTimer == 0.f) {
            const auto& list = AICScript->humanTemplates;
            CeateAIHuman(list[size_t(Random::Range(0, int(list.size())))]);
            // The pause restarts even if no pedestrian could be placed, so a failed attempt is not
            // repeated until it is over.
            humanTimer = InstantiateTime;
        } else {
            humanTimer = Mathf::MoveTowards(humanTimer, 0.f, Time::deltaTime);
        }
    }
    if (createVehicles) {
        if (vehicleTimer != 0.f)
            vehicleTimer = Mathf::MoveTowards(vehicleTimer, 0.f, Time::deltaTime);
        // Not an else branch: the search runs in the same frame the timer reaches 0, and again
        // every frame until a node passes the filters and restarts the timer.
        if (vehicleTimer == 0.f) SpawnVehicles();
    }
}

void CreateAI::SpawnVehicles() {
    if (AICScript->vehicleTemplates.empty()) return;
    const Vector3 here = transform().position();
    Physics::OverlapSphereNonAlloc(here, kSearchRadius, nodesFound_, nodeMask);
    spawnPoints_.clear();
    for (const Ref<Collider>& c : nodesFound_) {
        if (!c) continue;
        Vector3 p = c->transform().position();
        float d = Vec3::Distance(p, here);
        if (d <= kRingInner || d >= kRingOuter) continue;
        auto node = c->gameObject()->GetComponent<Node>();
        if (!node) continue;
        float r = 0.5f;
        if (auto s = c->gameObject()->GetComponent<SphereCollider>()) r = s->radius;
        if (InMainCameraView(p - Vector3(r), p + Vector3(r))) continue;
        spawnPoints_.push_back({p, node});
    }
    // The query's order follows the shape of the physics world's tree, which
    // anything added or removed anywhere reshapes; each placement draws
    // random numbers, so the points go by position to keep a run the same.
    std::sort(spawnPoints_.begin(), spawnPoints_.end(),
              [](const SpawnPoint& a, const SpawnPoint& b) {
                  return std::tie(a.at.x, a.at.z, a.at.y) < std::tie(b.at.x, b.at.z, b.at.y);
              });
    for (const SpawnPoint& s : spawnPoints_) {
        if (!s.node) continue;
        InstantiateVehicle(*s.node);
        vehicleTimer = InstantiateTime;
    }
}

void CreateAI::InstantiateVehicle(Node& node) {
    const Vector3 at = node.transform().position();
    bool free = true;
    Physics::OverlapSphereNonAlloc(at, offsetDistance, nearFound_);
    for (const Ref<Collider>& c : nearFound_)
        if (c && c->gameObject()->CompareTag(kCarTag)) free = false;
    const auto& list = AICScript->vehicleTemplates;
    AIVehicle = list.empty() ? Ref<GameObject>() : list[size_t(Random::Range(0, int(list.size())))];
    if (!free || !AIVehicle || AICScript->currentVehicles >= AICScript->maxVehicles) return;

    RayHit ground;
    if (!Physics::Raycast(at, -Vec3::up, Physics::Infinity,
                          ~LayerMask::Layer(node.gameObject()->layer), &ground))
        return;
    AICScript->currentVehicles += 1;
    GameObject* car = GameObject::Instantiate(AIVehicle.get(), ground.point + Vector3(0, 0.5f, 0),
                                              Quat::identity);
    car->name = "AIVehicle";
    car->SetActive(true);
    AiVehicleCreated = Ref<GameObject>(car);
    placed_.push_back(AiVehicleCreated);

    auto driver = car->GetComponent<::AIVehicle>();
    if (!driver) return;
    auto face = [&](const Ref<Transform>& target) {
        if (!target) return;
        Vector3 d = target->position() - car->transform().position();
        d.y = 0.f;
        if (glm::length(d) > 1e-4f) car->transform().SetRotation(Quat::LookRotation(d));
    };
    // Direction labels follow the junctions' rule: a car driving along
    // nextNode links carries "NextPoint", one driving back "PreviousPoint".
    auto setUp = [&](bool backwards) {
        driver->wayMove = backwards ? WayMove::Left : WayMove::Right;
        driver->myStatue = backwards ? "PreviousPoint" : "NextPoint";
        Ref<Transform> next = backwards ? node.previousNode : node.nextNode;
        face(next);
        driver->currentNode = Ref<Transform>(&node.transform());
        driver->nextNode = next;
    };
    Transform& ct = car->transform();
    if (node.mode == "TwoWay") {
        randomWay = Random::Range(1, 3);
        setUp(randomWay == 1);
        ct.SetPosition(ct.position() + ct.right() * node.widthDistance);
    } else {
        setUp(false);
        const float w = node.widthDistance;
        ct.SetPosition(ct.position() + ct.right() * (Random::Range(-w, w) * 0.5f));
    }
    // On a road's end waypoint facing into a junction with signals it stands
    // back, its nose kSquareClearance short of the waypoint (the square's
    // edge): placed on it, the car stood half in the square, held there by the
    // signal in the way of cars turning out of the junction.
    auto junction = driver->nextNode ? driver->nextNode->gameObject()->GetComponent<WaysControl>()
                                     : Ref<WaysControl>();
    if (junction && junction->TCActive) {
        auto hull = car->GetComponent<BoxCollider>();
        const float nose = hull ? hull->size.z * 0.5f + hull->center.z : kNoseWithoutHull;
        ct.SetPosition(ct.position() - ct.forward() * (nose + kSquareClearance));
    }
}

void CreateAI::CeateAIHuman(const Ref<GameObject>& humanTemplate) {
    // A point drawn uniformly inside the sphere round the spawner.
    Vector3 offset;
    do {
        offset =
            Vector3(Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f), Random::Range(-1.f, 1.f));
    } while (glm::length(offset) > 1.f);
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(transform().position() + offset * kHumanRadius, &hit,
                                 kHumanRadius))
        return;
    Physics::OverlapSphereNonAlloc(hit.position, kHumanClearance, nearFound_);
    for (const Ref<Collider>& c : nearFound_)
        if (c && (c->gameObject()->CompareTag("Human") || c->gameObject()->CompareTag(kCarTag)))
            return;
    if (!humanTemplate || AICScript->currentHumans >= AICScript->maxHumans) return;
    AICScript->currentHumans += 1;
    GameObject* human = GameObject::Instantiate(humanTemplate.get(), hit.position, Quat::identity);
    human->SetActive(true);
}
