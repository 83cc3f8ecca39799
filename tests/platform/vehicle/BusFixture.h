#pragma once
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/BusSetup.h"
#include "platform/vehicle/VehicleController.h"
#include "support/TestEngine.h"
#include <cmath>

// A bus on a large flat ground, driven by code (not by the player's input)
// unless a test says otherwise; frames of 1/60 s.
struct BusOnGround : TestEngine {
    GameObject* bus = nullptr;
    VehicleController* vc = nullptr;

    explicit BusOnGround(BusSetup setup = {}) {
        Physics::ResetSettings();
        Input::Reset();
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetLocalPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {4000, 1, 4000};
        bus = GameObject::Create("Bus");
        vc = setup.Apply(*bus);
        vc->playerControlled = false;
        vc->StartEngine();
        RunFor(1.f); // settle on the suspension
    }
    ~BusOnGround() { Input::Reset(); }

    Rigidbody& rb() { return *vc->rigidbody(); }
    Vector3 pos() { return bus->transform().position(); }
    float yaw() {
        Vector3 f = bus->transform().forward();
        return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
    }
    // Frames until `done` or `limit` seconds; returns the seconds taken (or limit).
    template <class Fn> float RunUntil(Fn done, float limit) {
        int frames = 0;
        while (!done() && frames * frameDelta < limit) {
            Step();
            ++frames;
        }
        return frames * frameDelta;
    }
    // Holds the speed near `kmh` with the throttle.
    void Cruise(float kmh) { vc->throttleInput = vc->speed < kmh ? 0.5f : 0.f; }
};
