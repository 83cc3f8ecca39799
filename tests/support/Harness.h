#pragma once
#include "app/GameServices.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/services/AppLifecycle.h"
#include "support/FakeAdService.h"
#include <functional>
#include <memory>
#include <string>

// The whole game, headless: the real build list, an in-memory store, a
// scripted ad service, fixed 1/60 s frames and seed 1.
class Harness {
public:
    struct Options {
        std::string firstScene;       // empty: the boot scene
        bool fakeAds = true;          // false: the local ad network
        std::function<void()> before; // runs after the store is fresh, before boot
    };
    Harness() : Harness(Options{}) {}
    explicit Harness(Options options);
    ~Harness();

    static Harness InScene(const std::string& scene) {
        Options o;
        o.firstScene = scene;
        return Harness(o);
    }
    Harness(Harness&&) = default;

    void Step(int frames = 1);
    // Steps frames until `seconds` of frame time have passed.
    void RunFor(float seconds);
    // Steps until the condition holds; false if it did not within `seconds`.
    bool RunUntil(const std::function<bool()>& condition, float seconds);

    Scene& scene() { return *engine_->activeScene(); }
    Engine& engine() { return *engine_; }
    GameObject* find(const std::string& path); // inactive objects too; null if absent
    bool active(const std::string& path);      // exists and is active in the hierarchy
    // Taps a button like a finger; fails the test when it cannot.
    void Tap(const std::string& path);
    void Hold(const std::string& path, float seconds);
    // Steps one frame in whose input step the system reports `event`, as the
    // window front end does.
    void SendAppEvent(AppEvent event);
    FakeAdService& ads() { return *fakeAds_; }
    GameServices& services() { return *services_; }

    float frameDelta = 1.f / 60.f;

private:
    std::unique_ptr<Engine> engine_;
    std::shared_ptr<FakeAdService> fakeAds_;
    std::unique_ptr<GameServices> services_;
};
