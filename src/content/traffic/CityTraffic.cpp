#include "content/traffic/CityTraffic.h"
#include "content/ChildRole.h"
#include "content/Layers.h"
#include "content/city/CityCrossings.h"
#include "content/city/CityRoadLayout.h"
#include "content/city/CityWorldParts.h"
#include "content/traffic/JunctionWays.h"
#include "content/traffic/TrafficCars.h"
#include "content/traffic/TrafficWaypoint.h"
#include "gameplay/LevelChildRoles.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "traffic/AIContoller.h"
#include "traffic/CityTrafficAnchor.h"
#include "traffic/CollisionTraffic.h"
#include "traffic/CreateAI.h"
#include "traffic/Node.h"
#include "traffic/TrafficLight.h"
#include "traffic/VehiclePath.h"
#include "traffic/WaysControl.h"
#include "traffic/ZebraCrossing.h"
#include <algorithm>

namespace {
constexpr float kNodeSpacing = 25.f;
constexpr float kNodeHeight = 1.f; // above the road, so the spawner finds ground below

struct Built {
    std::vector<std::vector<Node*>> roadNodes; // per layout road, in road order
    std::vector<Transform*> junctions;         // per layout junction; null without a square
};

Ref<Transform> RefOf(Transform* t) {
    return t ? Ref<Transform>(t) : Ref<Transform>();
}

Built BuildNetwork(const CityRoadLayout& layout, GameObject* root) {
    Built b;
    GameObject* jroot = GameObject::Create("Junctions", root);
    for (const auto& j : layout.junctions) {
        Transform* t = nullptr;
        if (j.hasSquare()) {
            GameObject* g = GameObject::Create(j.source->id, jroot);
            g->transform().SetLocalPosition(j.position + Vector3(0, kNodeHeight, 0));
            t = &g->transform();
        }
        b.junctions.push_back(t);
    }
    GameObject* proot = GameObject::Create("Paths", root);
    for (const auto& r : layout.roads) {
        GameObject* path = GameObject::Create(r.source->id, proot);
        path->AddComponent<VehiclePath>();
        std::vector<Node*> nodes;
        std::vector<Vector3> points = CityRoadLayout::Resample(r.line, kNodeSpacing);
        const float width = CityRoadLayout::LaneOffset(*r.source);
        for (size_t i = 0; i < points.size(); ++i) {
            Node* n = AddTrafficWaypoint(path, r.source->id, i, points.size(), points[i], width);
            nodes.push_back(n);
        }
        for (size_t i = 0; i < nodes.size(); ++i) {
            Transform* prev = i > 0                  ? &nodes[i - 1]->transform()
                              : r.startJunction >= 0 ? b.junctions[size_t(r.startJunction)]
                                                     : nullptr;
            Transform* next = i + 1 < nodes.size() ? &nodes[i + 1]->transform()
                              : r.endJunction >= 0 ? b.junctions[size_t(r.endJunction)]
                                                   : nullptr;
            nodes[i]->previousNode = RefOf(prev);
            nodes[i]->nextNode = RefOf(next);
        }
        b.roadNodes.push_back(std::move(nodes));
    }
    return b;
}

// The waypoint of a road at the junction an approach describes: where cars
// leave the junction onto the road and where they wait to enter it.
Node* EndNode(const Built& b, const CityRoadLayout::Approach& a) {
    const auto& nodes = b.roadNodes[size_t(a.road)];
    if (nodes.empty()) return nullptr;
    return a.atRoadEnd ? nodes.back() : nodes.front();
}

void BuildJunctions(const CityRoadLayout& layout, const Built& b) {
    for (size_t j = 0; j < layout.junctions.size(); ++j) {
        const auto& junction = layout.junctions[j];
        if (!b.junctions[j]) continue;
        auto* w = b.junctions[j]->gameObject()->AddComponent<WaysControl>();
        std::vector<const CityRoadLayout::Approach*> exits;
        for (const auto& a : junction.approaches) {
            const auto& road = *layout.roads[size_t(a.road)].source;
            // A one-way road leads away only from its start.
            if (road.oneWay && a.atRoadEnd) continue;
            if (exits.size() < 4 && EndNode(b, a)) exits.push_back(&a);
        }
        std::vector<JunctionExit> ways;
        for (const auto* a : exits) {
            const auto& road = *layout.roads[size_t(a->road)].source;
            ways.push_back({&EndNode(b, *a)->transform(), road.oneWay ? 0 : 1, &road.id});
        }
        const bool signals = junction.signalled();
        SetJunctionWays(*w, ways, int(ways.size()), signals ? &junction.source->phases : nullptr,
                        signals ? junction.source->phaseSeconds : 0.f);
    }
}

void BuildSignalLights(const CityRoadLayout& layout, const Built& b, GameObject* environment) {
    if (!environment) return;
    for (const auto& j : layout.junctions) {
        if (!j.signalled() || !j.hasSquare()) continue;
        for (const auto& a : j.approaches) {
            const std::string& roadId = layout.roads[size_t(a.road)].source->id;
            GameObject* post = environment->FindChild("SignalPosts/" + j.source->id + "/" + roadId);
            Node* node = EndNode(b, a);
            if (!post || !node) continue;
            auto* light = post->AddComponent<TrafficLight>();
            light->currentNode = Ref<Transform>(&node->transform());
            light->redLight = Ref<GameObject>(post->FindChild("Red"));
            light->yellowLight = Ref<GameObject>(post->FindChild("Yellow"));
            light->greenLight = Ref<GameObject>(post->FindChild("Green"));
        }
    }
}

// A crossing per approach of a signalled junction: it shows walk while the
// approach's cars are held at their waypoint.
void BuildCrossings(const CityRoadLayout& layout, const Built& b, GameObject* network) {
    GameObject* root = GameObject::Create("Crossings", network);
    int n = 0;
    for (const auto& c : CityCrossings::All(layout)) {
        GameObject* g = GameObject::Create("Crossing_" + std::to_string(++n), root);
        g->transform().SetLocalPosition(c.centre + Vector3(0, CityWorldParts::kRoadY, 0));
        g->transform().SetLocalRotation(Quat::LookRotation(c.direction));
        auto* z = g->AddComponent<ZebraCrossing>();
        z->halfSize = {c.halfAcross, 1.f, c.halfAlong};
        if (Node* node = EndNode(b, *c.approach)) z->signal = Ref<Node>(node);
    }
}
} // namespace

void AddTrafficTrigger(GameObject& bus) {
    auto hull = bus.GetComponent<BoxCollider>();
    Vector3 size = hull ? hull->size : Vector3(2.5f, 3.f, 12.f);
    GameObject* g = GameObject::Create("TrafficTrigger", &bus);
    g->layer = Layers::Player;
    // The traffic cars' "IaCar" volumes report only solid colliders, so the
    // bus's traffic trigger is a solid box in the hull's footprint.
    auto* box = g->AddComponent<BoxCollider>();
    box->size = {size.x, 1.2f, size.z};
    box->center = {0, (hull ? hull->center.y : 1.5f), 0};
    GameObject* burst = AtRole(GameObject::Create("Burst", g), CollisionTrafficChild::Burst);
    auto* r = burst->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Sphere(1.2f, 10);
    r->material = std::make_shared<Material>();
    r->material->name = "TrafficBurst";
    r->material->color = Color::Hex(0xffd54f);
    r->material->unlit = true;
    burst->SetActive(false);
    GameObject* badge =
        AtRole(GameObject::Create("CrashBadge", g), CollisionTrafficChild::CrashBadge);
    badge->SetActive(false);
    auto* ct = g->AddComponent<CollisionTraffic>();
    ct->Particle = Ref<Transform>(&burst->transform());
    // Player stays unset here: enabling the component would start the bus
    // engine, and in the city the engine starts only by holding its button.
}

// Kinematic cars need no contacts with the ground (Default), roads,
// buildings or each other, and waypoints none at all (they are found by
// queries): only the bus, clearing zones and people meet traffic.
void IgnoreTrafficPairs() {
    for (int layer : {Layers::Default, Layers::Traffic, Layers::Road, Layers::Building})
        Physics::IgnoreLayerCollision(Layers::Traffic, layer);
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(Layers::Waypoint, layer);
}
GameObject* BuildCityTraffic(const LevelData::Map& map, GameObject* environment,
                             const std::vector<Ref<GameObject>>& buses) {
    return BuildCityTraffic(CityRoadLayout::Make(map), environment, buses);
}

GameObject* BuildCityTraffic(const CityRoadLayout& layout, GameObject* environment,
                             const std::vector<Ref<GameObject>>& buses) {
    IgnoreTrafficPairs();
    // Built inactive so every node's set-up step sees the finished links.
    GameObject* network = GameObject::Create("TrafficNetwork");
    network->SetActive(false);
    Built b = BuildNetwork(layout, network);
    BuildJunctions(layout, b);
    BuildSignalLights(layout, b, environment);
    BuildCrossings(layout, b, network);

    GameObject* traffic = GameObject::Create("Traffic");
    auto* manager = traffic->AddComponent<AIContoller>();
    // Enough cars that the streets round the bus look busy.
    manager->maxVehicles = 20;
    GameObject* templates = GameObject::Create("Templates", traffic);
    templates->SetActive(false);
    manager->vehicleTemplates = BuildTrafficCars(templates);
    GameObject* spawnerObject = GameObject::Create("Spawner", traffic);
    auto* spawner = spawnerObject->AddComponent<CreateAI>();
    spawner->nodeMask = LayerMask::Layer(Layers::Waypoint);
    traffic->AddComponent<CityTrafficAnchor>()->spawner = Ref<CreateAI>(spawner);

    for (const auto& bus : buses)
        if (bus) AddTrafficTrigger(*bus);
    network->SetActive(true);
    return traffic;
}
