/*
 * Shared setup for physics tests: a scene with default physics settings, makers for fixed boxes
 * and moving balls, and a component that writes down the physics events its object receives. A
 * test places objects, advances the scene and then reads positions or the recorder's log.
 */
#pragma once
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestEngine.h"
#include <string>
#include <vector>

// Counts the physics events an object hears, with the other side's name.
struct EventRecorder : Behaviour {
    COMPONENT(EventRecorder)
public:
    // In order of arrival, so two runs can be compared entry by entry.
    std::vector<std::string> log; // "TriggerEnter:Other", ...
    std::vector<Collision> collisions;
    int Count(const std::string& prefix) const {
        int n = 0;
        // rfind from position 0 matches only at the start. "TriggerEnter" counts every such entry,
        // while "TriggerEnter:Box" also counts one from "Box2".
        for (auto& l : log) n += l.rfind(prefix, 0) == 0;
        return n;
    }
    void OnTriggerEnter(Collider& c) override { log.push_back("TriggerEnter:" + c.name()); }
    void OnTriggerStay(Collider& c) override { log.push_back("TriggerStay:" + c.name()); }
    void OnTriggerExit(Collider& c) override { log.push_back("TriggerExit:" + c.name()); }
    void OnCollisionEnter(const Collision& c) override {
        log.push_back("CollisionEnter:" + c.gameObject->name);
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override {
        log.push_back("CollisionStay:" + c.gameObject->name);
    }
    void OnCollisionExit(const Collision& c) override {
        log.push_back("CollisionExit:" + c.gameObject->name);
    }
};

// A scene with physics at 50 Hz stepped by 1/60 s frames, and helpers to
// place boxes and balls.
struct PhysicsScene : TestEngine {
    // The settings are static and outlive the scene, so they are reset at both ends to keep one
    // test's changes out of the next.
    PhysicsScene() { Physics::ResetSettings(); }
    ~PhysicsScene() { Physics::ResetSettings(); }

    // Has no Rigidbody, so it serves as fixed ground or walls. The position is the centre: a
    // height of 1 at y = -0.5 puts the top at 0.
    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetLocalPosition(pos);
        auto* b = g->AddComponent<BoxCollider>();
        b->size = size;
        b->isTrigger = trigger;
        return g;
    }
    GameObject* Ball(const std::string& name, Vector3 pos, float radius = 0.5f, float mass = 1.f) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetLocalPosition(pos);
        g->AddComponent<SphereCollider>()->radius = radius;
        g->AddComponent<Rigidbody>()->mass = mass;
        return g;
    }
    // Steps whole fixed steps (frames of exactly the fixed delta).
    void FixedSteps(int n) {
        // At the usual 1/60 s, 60 frames hold only 50 steps of 1/50 s; matching the two gives one
        // step per frame.
        float saved = frameDelta;
        frameDelta = Time::fixedDeltaTime;
        Step(n);
        frameDelta = saved;
    }
};
