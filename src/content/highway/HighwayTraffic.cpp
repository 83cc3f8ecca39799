#include "content/highway/HighwayTraffic.h"
#include "content/Layers.h"
#include "content/traffic/CityTraffic.h"
#include "content/traffic/JunctionWays.h"
#include "content/traffic/TrafficCars.h"
#include "content/traffic/TrafficWaypoint.h"
#include "platform/physics/SphereCollider.h"
#include "player/DemoCruise.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/CityTrafficAnchor.h"
#include "traffic/CreateAI.h"
#include "traffic/LaneSpeed.h"
#include "traffic/MotorwayCar.h"
#include "traffic/Node.h"
#include "traffic/TrafficLight.h"
#include "traffic/VehicleControl.h"
#include "traffic/VehiclePath.h"
#include "traffic/WaysControl.h"
#include <algorithm>
#include <map>

namespace {
using Kind = HighwayLayout::Kind;

constexpr int kEvery = 3;          // lane samples between waypoints (8 m each)
constexpr float kNodeHeight = 1.f; // above the road, so the spawner finds ground below
constexpr float kLaneJitter = 0.3f;
constexpr int kMaxVehicles = 20; // cars in play at once, as in the city
// The demo bus's cruise on the motorway and its slip roads; town streets keep the city's.
constexpr float kDemoMotorwayKmh = 75.f;
constexpr float kDemoRampKmh = 45.f;

struct Network {
    GameObject* paths = nullptr;
    GameObject* junctions = nullptr;
    // Per lane: the waypoint at each of its samples, or the next one after it.
    std::map<int, std::vector<Node*>> laneNodeAfter;
    std::vector<Transform*> junctionOf; // per layout junction
    // Per road: its waypoints in road order.
    std::map<int, std::vector<Node*>> roadNodes;
};

GameObject* JunctionObject(Network& net, const std::string& name, Vector3 at) {
    GameObject* g = GameObject::Create(name, net.junctions);
    g->transform().SetLocalPosition(at + Vector3(0, kNodeHeight, 0));
    return g;
}

// One path of waypoints through `points`, named "1".."N" in order.
std::vector<Node*> Path(Network& net, const std::string& name, const std::vector<Vector3>& points,
                        float width, const char* mode, float limit) {
    GameObject* path = GameObject::Create(name, net.paths);
    path->AddComponent<VehiclePath>();
    path->AddComponent<LaneSpeed>()->limit = limit;
    std::vector<Node*> nodes;
    for (size_t i = 0; i < points.size(); ++i) {
        Node* n = AddTrafficWaypoint(path, name, i, points.size(), points[i], width);
        n->mode = mode;
        nodes.push_back(n);
    }
    for (size_t i = 1; i < nodes.size(); ++i) {
        nodes[i]->previousNode = Ref<Transform>(&nodes[i - 1]->transform());
        nodes[i - 1]->nextNode = Ref<Transform>(&nodes[i]->transform());
    }
    return nodes;
}

void Link(Node* from, Transform* to) {
    if (from && to) from->nextNode = Ref<Transform>(to);
}
void LinkBack(Node* node, Transform* from) {
    if (node && from) node->previousNode = Ref<Transform>(from);
}

// Every motorway lane, cut where an exit leaves it: a diverge junction with
// the lane going on (exit 1) and the slip road (exit 2).
void BuildLanes(const HighwayLayout& L, Network& net) {
    std::map<int, std::vector<std::pair<int, int>>> exits; // lane -> (sample, road)
    for (size_t ri = 0; ri < L.roads.size(); ++ri)
        if (L.roads[ri].kind == Kind::Ramp && L.roads[ri].from.lane >= 0)
            exits[L.roads[ri].from.lane].push_back({L.roads[ri].from.at, int(ri)});
    for (size_t li = 0; li < L.lanes.size(); ++li) {
        const auto& lane = L.lanes[li];
        const auto& road = L.roads[size_t(lane.road)];
        if (road.kind != Kind::Motorway) continue;
        const int n = int(lane.line.size());
        auto cuts = exits[int(li)];
        std::sort(cuts.begin(), cuts.end());
        const std::string stem =
            road.id + (lane.reverse ? "_b" : "_a") + std::to_string(lane.index);
        std::vector<Node*>& after = net.laneNodeAfter[int(li)];
        after.assign(size_t(n), nullptr);
        if (cuts.empty()) cuts.push_back({-kEvery, -1}); // a plain ring
        std::vector<Transform*> diverge;
        for (auto [at, r] : cuts)
            diverge.push_back(r < 0 ? nullptr
                                    : &JunctionObject(net, stem + "_exit_" + L.roads[size_t(r)].id,
                                                      lane.line[size_t(at)])
                                           ->transform());
        std::vector<std::vector<Node*>> pieces;
        for (size_t k = 0; k < cuts.size(); ++k) {
            int from = cuts[k].first,
                to = k + 1 < cuts.size() ? cuts[k + 1].first : cuts[0].first + n;
            std::vector<Vector3> pts;
            std::vector<int> samples;
            for (int s = from + kEvery; s <= to - 2; s += kEvery) {
                pts.push_back(lane.line[size_t(s % n)]);
                samples.push_back(s % n);
            }
            auto nodes = Path(net, stem + "_" + std::to_string(k), pts, kLaneJitter, "OnWay",
                              HighwaySpeeds::Motorway);
            for (size_t i = 0; i < nodes.size(); ++i) after[size_t(samples[i])] = nodes[i];
            pieces.push_back(nodes);
        }
        // Each piece leads into the next one's diverge, or straight on round the ring.
        for (size_t k = 0; k < pieces.size(); ++k) {
            size_t next = (k + 1) % pieces.size();
            Transform* into = diverge[next] ? diverge[next] : &pieces[next].front()->transform();
            Link(pieces[k].back(), into);
            LinkBack(pieces[next].front(),
                     diverge[next] ? diverge[next] : &pieces[k].back()->transform());
        }
        // Fill "the waypoint at or after each sample", going round twice.
        std::vector<Node*> exact = after;
        Node* carry = nullptr;
        for (int pass = 0; pass < 2; ++pass)
            for (int s = n - 1; s >= 0; --s) {
                if (exact[size_t(s)]) carry = exact[size_t(s)];
                after[size_t(s)] = carry;
            }
        for (size_t k = 0; k < cuts.size(); ++k) {
            if (!diverge[k]) continue;
            auto* w = diverge[k]->gameObject()->AddComponent<WaysControl>();
            w->ways = 2;
            w->way1 = Ref<Transform>(&pieces[k].front()->transform());
            w->way1Mode = 0;
            w->way2Mode = 0; // way2 is set once the slip road is built
        }
    }
}

// Slip roads: from their diverge (or junction) to their merge (or junction).
void BuildSlipRoads(const HighwayLayout& L, Network& net) {
    for (size_t ri = 0; ri < L.roads.size(); ++ri) {
        const auto& r = L.roads[ri];
        if (r.kind != Kind::Ramp) continue;
        // At a junction the end waypoints sit at the square's edge (where cars
        // wait at a signal); where the road leaves or joins a lane they keep clear of it.
        std::vector<Vector3> pts;
        const size_t first = r.startJunction >= 0 ? 0 : kEvery;
        for (size_t s = first; s + 2 < r.line.size(); s += kEvery) pts.push_back(r.line[s]);
        if (r.endJunction >= 0) pts.push_back(r.line.back());
        if (pts.size() < 2) pts = {r.line[r.line.size() / 3], r.line[2 * r.line.size() / 3]};
        auto nodes = Path(net, r.id, pts, kLaneJitter, "OnWay", HighwaySpeeds::Ramp);
        net.roadNodes[int(ri)] = nodes;
        if (r.from.lane >= 0) {
            const auto& lane = L.lanes[size_t(r.from.lane)];
            std::string name = L.roads[size_t(lane.road)].id + (lane.reverse ? "_b" : "_a") +
                               std::to_string(lane.index) + "_exit_" + r.id;
            if (GameObject* j = net.junctions->FindChild(name)) {
                j->GetComponent<WaysControl>()->way2 = Ref<Transform>(&nodes.front()->transform());
                LinkBack(nodes.front(), &j->transform());
            }
        }
        if (r.to.lane >= 0) {
            const auto& after = net.laneNodeAfter[r.to.lane];
            Node* into = after[size_t(std::min<int>(r.to.at + 1, int(after.size()) - 1))];
            Link(nodes.back(), into ? &into->transform() : nullptr);
        }
    }
}

void BuildStreets(const HighwayLayout& L, Network& net) {
    for (size_t ri = 0; ri < L.roads.size(); ++ri) {
        const auto& r = L.roads[ri];
        if (r.kind != Kind::Street) continue;
        std::vector<Vector3> pts;
        for (size_t s = 0; s < r.line.size(); s += kEvery) pts.push_back(r.line[s]);
        if (pts.back() != r.line.back()) pts.push_back(r.line.back());
        net.roadNodes[int(ri)] =
            Path(net, r.id, pts, r.width * 0.25f, "OneWay", HighwaySpeeds::Street);
    }
    for (size_t j = 0; j < L.junctions.size(); ++j) {
        const auto& jn = L.junctions[j];
        Transform* t = nullptr;
        if (jn.halfSize > 0.f) {
            GameObject* g = JunctionObject(net, jn.source->id, jn.position);
            auto* speed = g->AddComponent<LaneSpeed>();
            speed->limit = HighwaySpeeds::Junction;
            speed->square = jn.halfSize;
            t = &g->transform();
        }
        net.junctionOf.push_back(t);
    }
    for (size_t ri = 0; ri < L.roads.size(); ++ri) {
        const auto& r = L.roads[ri];
        auto& nodes = net.roadNodes[int(ri)];
        if (nodes.empty()) continue;
        if (r.startJunction >= 0) LinkBack(nodes.front(), net.junctionOf[size_t(r.startJunction)]);
        if (r.endJunction >= 0) Link(nodes.back(), net.junctionOf[size_t(r.endJunction)]);
    }
}

// Exits of each junction square: the end waypoints of its streets and the
// first of each slip road leaving it; a slip road arriving takes a spare
// exit slot beyond `ways`, so its signal is driven while no car leaves by it.
void BuildJunctions(const HighwayLayout& L, Network& net) {
    for (size_t j = 0; j < L.junctions.size(); ++j) {
        Transform* t = net.junctionOf[j];
        if (!t) continue;
        const auto& jn = L.junctions[j];
        auto* w = t->gameObject()->AddComponent<WaysControl>();
        std::vector<JunctionExit> leaving, arriving;
        for (const auto& a : jn.approaches) {
            const auto& r = L.roads[size_t(a.road)];
            auto& nodes = net.roadNodes[a.road];
            if (nodes.empty()) continue;
            Transform* end = &(a.atRoadEnd ? nodes.back() : nodes.front())->transform();
            if (!r.oneWay())
                leaving.push_back({end, 1, &r.id});
            else if (!a.atRoadEnd)
                leaving.push_back({end, 0, &r.id});
            else
                arriving.push_back({end, 0, &r.id});
        }
        std::vector<JunctionExit> all = leaving;
        all.insert(all.end(), arriving.begin(), arriving.end());
        const bool signals = jn.signalled();
        SetJunctionWays(*w, all, int(leaving.size()), signals ? &jn.source->phases : nullptr,
                        signals ? jn.source->phaseSeconds : 0.f);
    }
}

void BuildSignalLights(const HighwayLayout& L, Network& net, GameObject* environment) {
    if (!environment) return;
    for (const auto& j : L.junctions) {
        if (!j.signalled() || j.halfSize <= 0.f) continue;
        for (const auto& a : j.approaches) {
            const auto& r = L.roads[size_t(a.road)];
            GameObject* post = environment->FindChild("SignalPosts/" + j.source->id + "/" + r.id);
            auto& nodes = net.roadNodes[a.road];
            if (!post || nodes.empty()) continue;
            auto* light = post->AddComponent<TrafficLight>();
            light->currentNode =
                Ref<Transform>(&(a.atRoadEnd ? nodes.back() : nodes.front())->transform());
            light->redLight = Ref<GameObject>(post->FindChild("Red"));
            light->yellowLight = Ref<GameObject>(post->FindChild("Yellow"));
            light->greenLight = Ref<GameObject>(post->FindChild("Green"));
        }
    }
}

// The city's cars, set up for the motorway: higher top speed, gentler
// steering at speed, narrow side probes (lanes are close), and MotorwayCar.
void MotorwayCars(const std::vector<Ref<GameObject>>& templates) {
    for (const auto& t : templates) {
        auto drive = t->GetComponent<VehicleControl>();
        auto driver = t->GetComponent<AIVehicle>();
        if (!drive || !driver) continue;
        drive->topSpeed = 34.f;
        drive->acceleration = 3.5f;
        drive->brakeDecel = 7.f;
        drive->maxSteerAngle = 20.f;
        driver->rayCastAngle = 0.3f;
        auto* car = t->AddComponent<MotorwayCar>();
        car->ahead = LayerMask::Layer(Layers::Traffic) | LayerMask::Layer(Layers::Player);
    }
}
} // namespace

GameObject* BuildHighwayTraffic(const HighwayLayout& layout, GameObject* environment,
                                const std::vector<Ref<GameObject>>& buses) {
    IgnoreTrafficPairs();
    GameObject* root = GameObject::Create("TrafficNetwork");
    root->SetActive(false); // every node's set-up step sees the finished links
    Network net;
    net.junctions = GameObject::Create("Junctions", root);
    net.paths = GameObject::Create("Paths", root);
    BuildLanes(layout, net);
    BuildSlipRoads(layout, net);
    BuildStreets(layout, net);
    BuildJunctions(layout, net);
    BuildSignalLights(layout, net, environment);

    GameObject* traffic = GameObject::Create("Traffic");
    auto* manager = traffic->AddComponent<AIContoller>();
    manager->maxVehicles = kMaxVehicles;
    GameObject* templates = GameObject::Create("Templates", traffic);
    templates->SetActive(false);
    manager->vehicleTemplates = BuildTrafficCars(templates);
    MotorwayCars(manager->vehicleTemplates);
    GameObject* spawnerObject = GameObject::Create("Spawner", traffic);
    auto* spawner = spawnerObject->AddComponent<CreateAI>();
    spawner->nodeMask = LayerMask::Layer(Layers::Waypoint);
    traffic->AddComponent<CityTrafficAnchor>()->spawner = Ref<CreateAI>(spawner);
    for (const auto& bus : buses)
        if (bus) AddTrafficTrigger(*bus);
    auto* cruise = traffic->AddComponent<DemoCruise>();
    for (const auto& r : layout.roads) // every road, so the nearest one counts
        cruise->roads.push_back({r.line, HighwayLayout::HalfWidth(r) + 1.f,
                                 r.kind == Kind::Motorway ? kDemoMotorwayKmh
                                 : r.kind == Kind::Ramp   ? kDemoRampKmh
                                                          : 0.f});
    root->SetActive(true);
    return traffic;
}
