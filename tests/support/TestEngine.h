#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include <functional>

// A bare engine with one empty scene, stepped at a fixed frame delta.
struct TestEngine {
    Engine engine;
    float frameDelta = 1.f / 60.f;

    explicit TestEngine(std::function<void(Scene&)> build = {}) {
        engine.buildList.push_back({"Test", [build](Scene& s, std::shared_ptr<void>) {
                                        if (build) build(s);
                                    }});
        engine.Boot();
    }
    Scene& scene() { return *engine.activeScene(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(frameDelta);
    }
    // Steps until `seconds` of real frame time have passed.
    void RunFor(float seconds) {
        int frames = int(seconds / frameDelta + 0.5f);
        Step(frames);
    }
};
