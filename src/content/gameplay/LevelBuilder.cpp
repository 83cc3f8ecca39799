/*
 * Turns the data of one level into a group of scene objects: start point, route arrows, stops,
 * destination beams and checkpoints. Routes come from the road graph, are laid out as evenly
 * spaced arrows and are split into two or three legs depending on the fuel stop. Gameplay finds
 * the first seven children by index, so the order in which they are created is part of the
 * contract. Later legs, their targets and the checkpoints start inactive, and the whole group is
 * switched off once it is complete.
 */
#include "content/gameplay/LevelBuilder.h"
#include "content/ChildRole.h"
#include "content/Layers.h"
#include "content/gameplay/StopProps.h"
#include "gameplay/LevelChildRoles.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "player/Checkpoint.h"

namespace {
Quaternion Heading(float degrees) {
    return Quat::Euler(0, degrees, 0);
}

void Place(GameObject* g, const LevelData::Pose& p) {
    g->transform().SetLocalPosition(p.position);
    g->transform().SetLocalRotation(Heading(p.heading));
}

MaterialPtr ArrowMaterial() {
    static MaterialPtr m = [] {
        auto mat = std::make_shared<Material>();
        mat->name = "RouteArrow";
        mat->color = Color::Hex(0xffd21f);
        mat->emission = Color::Hex(0x806000);
        mat->unlit = true;
        return mat;
    }();
    return m;
}

// A flat chevron lying on the road, pointing along +Z.
MeshPtr ArrowMesh() {
    // One mesh is built on first use and shared by the arrows of every level. The chevron is 3.2
    // wide and 1.4 long, with two triangles for each arm.
    static MeshPtr m = [] {
        auto mesh = std::make_shared<Mesh>();
        const float w = 1.6f, l = 1.4f, t = 0.45f;
        mesh->vertices = {{-w, 0, -l * 0.5f},          {0, 0, l * 0.5f},
                          {w, 0, -l * 0.5f},           {w - t, 0, -l * 0.5f},
                          {0, 0, l * 0.5f - t * 1.2f}, {-w + t, 0, -l * 0.5f}};
        mesh->indices = {0, 1, 5, 5, 1, 4, 1, 2, 4, 4, 2, 3};
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        return mesh;
    }();
    return m;
}

GameObject* Leg(GameObject* group, const std::string& name, const std::vector<Vector3>& route) {
    GameObject* leg = GameObject::Create(name, group);
    int i = 0;
    // A route with fewer than two points gives no arrows, but the leg object is still created and
    // keeps its child index.
    for (const LevelData::Pose& p : ArrowPoses(route, 14.f)) {
        GameObject* a = GameObject::Create("Arrow" + std::to_string(i++), leg);
        // Raised 6 cm so that the flat arrow does not flicker against the road surface.
        Place(a, {p.position + Vector3(0, 0.06f, 0), p.heading});
        auto* r = a->AddComponent<MeshRenderer>();
        r->mesh = ArrowMesh();
        r->material = ArrowMaterial();
        r->castShadows = false;
    }
    return leg;
}

// A trigger volume across the road at a stop, tagged for the mission.
GameObject* Trigger(GameObject* parent, const std::string& name, const std::string& tag,
                    Vector3 size) {
    GameObject* t = GameObject::Create(name, parent);
    t->tag = tag;
    t->layer = Layers::Trigger;
    auto* box = t->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    // The centre is half the height up, so the box stands on the object's origin: a height of 4
    // puts the centre at 2.
    box->center = {0, size.y * 0.5f, 0};
    return t;
}

GameObject* StopGroup(GameObject* group, const std::string& name, const LevelData::Stop& stop,
                      const std::string& tag, bool peopleVisible, StopKind kind) {
    GameObject* g = GameObject::Create(name, group);
    Place(g, stop.pose);
    // The trigger is created before the people because both are looked up by their child position.
    GameObject* trigger = AtRole(Trigger(g, "Trigger", tag, {6, 4, 8}), StopGroupChild::Trigger);
    StopMarker(trigger, kind);
    GameObject* people = AtRole(StopPeople(g, stop.passengers, kind), StopGroupChild::People);
    people->SetActive(peopleVisible);
    return g;
}

std::vector<Vector3> Route(const RoadGraph& graph, Vector3 a, Vector3 b) {
    std::vector<Vector3> r = graph.Route(a, b);
    // Falls back to a straight line when the graph finds no route, so the result is never empty.
    // BuildLevelGroup relies on that when it joins two routes.
    return r.empty() ? std::vector<Vector3>{a, b} : r;
}
} // namespace

// Walks the route segment by segment and carries the leftover distance across corners, so the
// spacing stays even along the whole route. `spacing` must be greater than zero, or the inner loop
// would not advance.
std::vector<LevelData::Pose> ArrowPoses(const std::vector<Vector3>& route, float spacing) {
    std::vector<LevelData::Pose> out;
    float carried = spacing * 0.5f; // first arrow half a spacing in
    for (size_t i = 1; i < route.size(); ++i) {
        Vector3 a = route[i - 1], b = route[i];
        Vector3 d = b - a;
        // Length and heading are measured on the flat, so the arrows of a segment take the height
        // of its first point.
        d.y = 0;
        float len = glm::length(d);
        // Repeated points have no direction and would lead to a division by zero below.
        if (len < 1e-3f) continue;
        // Measured from +Z towards +X, so a segment along +X gives 90. This matches Heading and
        // the way the arrow mesh points.
        float heading = std::atan2(d.x, d.z) * Mathf::Rad2Deg;
        for (float s = carried; s < len; s += spacing) out.push_back({a + d * (s / len), heading});
        // With a spacing of 14, a first segment of 30 gets arrows at 7 and 21. Then 7 - 30 = -23
        // leaves -9, and adding 14 gives 5, so the next arrow stands 5 into the next segment,
        // again 14 after the last one.
        carried = std::fmod(carried - len, spacing);
        if (carried < 0) carried += spacing;
    }
    return out;
}

BuiltLevel BuildLevelGroup(const LevelData::Level& level, bool thirdLegAfterFuel,
                           GameObject* parent, const RoadGraph& graph) {
    BuiltLevel built;
    GameObject* group = GameObject::Create("Level" + std::to_string(level.number), parent);
    built.group = group;

    using namespace LevelGroupChild;
    GameObject* start = AtRole(GameObject::Create("StartPoint", group), StartPoint);
    Place(start, level.start);
    built.startPoint = &start->transform();

    Vector3 pickup = level.pickup.pose.position, finish = level.finish.pose.position;
    // A third leg needs both the flag and a fuel stop. With both, leg 2 ends at the fuel stop and
    // leg 3 goes on to the finish; otherwise leg 2 ends at the finish.
    bool third = thirdLegAfterFuel && level.fuel;
    Vector3 secondEnd = third ? level.fuel->pose.position : finish;

    AtRole(Leg(group, "Leg1", Route(graph, level.start.position, pickup)), FirstLeg);
    GameObject* pickupStop =
        AtRole(StopGroup(group, "PickupStop", level.pickup, "PickPoint", true, StopKind::BusStop),
               PickupStop);
    built.firstTarget = pickupStop;
    std::vector<Vector3> second;
    if (level.fuel && !third) {
        second = Route(graph, pickup, level.fuel->pose.position);
        auto rest = Route(graph, level.fuel->pose.position, finish);
        // The fuel stop is on the way here, so both halves become one leg. The first point of the
        // second half is dropped because the first half already ends at that place.
        second.insert(second.end(), rest.begin() + 1, rest.end());
    } else {
        second = Route(graph, pickup, secondEnd);
    }
    AtRole(Leg(group, "Leg2", second), SecondLeg)->SetActive(false);
    GameObject* target2 = AtRole(GameObject::Create("Leg2Target", group), SecondTarget);
    target2->transform().SetLocalPosition(secondEnd);
    DestinationMarker(target2);
    target2->SetActive(false);
    // Without a third leg an empty one is still made, so that the third target keeps its index.
    AtRole(Leg(group, "Leg3", third ? Route(graph, secondEnd, finish) : std::vector<Vector3>{}),
           ThirdLeg)
        ->SetActive(false);
    GameObject* target3 = AtRole(GameObject::Create("Leg3Target", group), ThirdTarget);
    target3->transform().SetLocalPosition(finish);
    DestinationMarker(target3);
    target3->SetActive(false);

    // The optional stops come after the seven indexed children, so a level without them shifts no
    // index.
    if (level.fuel) StopGroup(group, "FuelStop", *level.fuel, "Fuel", true, StopKind::Fuel);
    GameObject* finishStop =
        StopGroup(group, "FinishStop", level.finish, "Finish", false, StopKind::BusStop);
    built.finishPoint = &finishStop->transform();
    if (level.adPoint) {
        GameObject* ad = Trigger(group, "AdPoint", "ShowAd", {12, 4, 3});
        Place(ad, *level.adPoint);
    }
    GameObject* checkpoints = GameObject::Create("Checkpoints", group);
    auto* list = checkpoints->AddComponent<Checkpoint>();
    for (size_t i = 0; i < level.checkpoints.size(); ++i) {
        GameObject* c =
            Trigger(checkpoints, "Checkpoint" + std::to_string(i), "checkpoint", {14, 5, 3});
        Place(c, level.checkpoints[i]);
        CheckpointGate(c);
        c->SetActive(false);
        // The list keeps the order of the level data, and the gates themselves start hidden.
        list->checkpoints.push_back(&c->transform());
    }
    group->SetActive(false);
    // Its triggers (stops, checkpoints) switch on during play: their
    // physics is made now.
    group->scene()->ReserveHidden(*group);
    return built;
}
