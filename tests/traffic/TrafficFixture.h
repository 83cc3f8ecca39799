/*
 * Builds the scene that traffic tests start from and the objects they put in it. Constructing it
 * creates the player and a manager already pointing at that player. Waypoints and cars are
 * assembled while inactive; a waypoint is left for the test to activate, while a car is by default
 * activated and stepped once.
 */
#pragma once
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestEngine.h"
#include "traffic/AIContoller.h"
#include "traffic/AIVehicle.h"
#include "traffic/Node.h"
#include "traffic/WaysControl.h"
#include <string>

// A bare scene with a traffic manager, a player object and helpers to place
// waypoints, junctions and drivers.
struct TrafficScene : TestEngine {
    GameObject* playerObject = nullptr;
    AIContoller* manager = nullptr;

    TrafficScene() {
        playerObject = GameObject::Create("Player");
        // Far behind the origin, out of the way of cars placed around it.
        playerObject->transform().SetLocalPosition({0, 0, -1000});
        manager = GameObject::Create("Manager")->AddComponent<AIContoller>();
        manager->player = Ref<Transform>(&playerObject->transform());
    }

    // A waypoint (created inactive: link it, then activate it).
    static GameObject* NodeObject(const std::string& name, Vector3 at) {
        GameObject* g = GameObject::Create(name);
        g->SetActive(false);
        g->transform().SetLocalPosition(at);
        g->layer = 14;
        auto* s = g->AddComponent<SphereCollider>();
        s->isTrigger = true;
        s->radius = 0.5f;
        g->AddComponent<Node>();
        return g;
    }
    // The object must carry a Node, as the result is dereferenced unchecked.
    static Node& N(GameObject* g) { return *g->GetComponent<Node>(); }
    static Ref<Transform> T(GameObject* g) { return Ref<Transform>(&g->transform()); }

    // A driver at `at` facing +Z, with its probe origin at its front.
    AIVehicle& Car(Vector3 at, bool start = true) {
        GameObject* g = GameObject::Create("Car");
        // Inactive until its fields are filled, so whatever runs on activation finds them set.
        g->SetActive(false);
        g->transform().SetLocalPosition(at);
        auto* rb = g->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        // No ground is built here, so gravity must not act on the body.
        rb->useGravity = false;
        GameObject* probe = GameObject::Create("RaycastPoint", g);
        // Local to the car: one placed at (4, 0, 0) has its probe at (4, 0, 2.5).
        probe->transform().SetLocalPosition({0, 0, 2.5f});
        GameObject* light = GameObject::Create("Headlight", g);
        light->SetActive(false);
        auto* ai = g->AddComponent<AIVehicle>();
        ai->vehicleStatus = VehicleStatus::AI;
        ai->raycastPoint = Ref<Transform>(&probe->transform());
        ai->Headlight = Ref<GameObject>(light);
        ai->layerMask = LayerMask::Layer(11);
        // With start false the car is returned inactive, so the caller can change its fields first
        // and must then activate it.
        if (start) {
            g->SetActive(true);
            Step();
        }
        return *ai;
    }
};
