#pragma once
// A headless game booted straight into one scene, seeded, as the benchmarks
// run it.
#include "app/GameServices.h"
#include "app/SavedState.h"
#include "content/scenes/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include <functional>
#include <memory>
#include <string>

struct BenchGame {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<GameServices> services;

    // City level 1 when the scene is the city; `before` may choose another
    // run in the saved state before the boot.
    explicit BenchGame(const std::string& scene, int settleFrames = 0,
                       const std::function<void()>& before = {}) {
        Log::SetQuiet(true);
        PlayerPrefs::UseMemory();
        engine->buildList = GameBuildList();
        GameOptions options;
        options.headless = true;
        options.seed = 1;
        services = std::make_unique<GameServices>(*engine, options, nullptr, nullptr, true);
        Application::ForceReachability(true);
        SavedState::ModeName.Set("CityMode");
        SavedState::LevelIndexCityMode.Set(0);
        if (before) before();
        engine->Boot(scene);
        Frames(settleFrames);
    }
    ~BenchGame() {
        services.reset();
        engine.reset();
        Application::ForceReachability(std::nullopt);
        PlayerPrefs::UseMemory();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.f / 60.f);
    }
    Scene& scene() { return *engine->activeScene(); }
};
