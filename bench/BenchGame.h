#pragma once
// A game booted straight into one scene, seeded, as the benchmarks run it:
// headless, or drawing into `screen` (an offscreen front end, say) as the
// windowed game does, with an ad network that has no fill.
#include "app/GameServices.h"
#include "app/SavedState.h"
#include "content/scenes/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/window/Window.h"
#include <functional>
#include <memory>
#include <string>

// Saved-state choices made before a boot: the Highway or Offroad level to play.
inline void SelectHighway(int index) {
    SavedState::ModeName.Set("Highway");
    SavedState::LevelIndexHighway.Set(index);
}
inline void SelectOffroad(int level) {
    SavedState::ModeName.Set(SavedState::ForMode("Offroad")->modeName);
    SavedState::LevelIndexOffroad.Set(level);
}

// A 1280x720 offscreen GL front end that draws as the windowed game does
// (no vsync); null when this machine can make no GL context.
inline std::unique_ptr<FrontEnd> OffscreenScreen() {
    WindowOptions o;
    o.forceOffscreen = true;
    o.vsync = false;
    o.width = 1280;
    o.height = 720;
    return CreateSdlFrontEnd(o);
}

struct BenchGame {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    std::unique_ptr<GameServices> services;

    // City level 1 when the scene is the city; `before` may choose another
    // run in the saved state before the boot.
    explicit BenchGame(const std::string& scene, int settleFrames = 0,
                       const std::function<void()>& before = {},
                       std::unique_ptr<FrontEnd> screen = nullptr) {
        Log::SetQuiet(true);
        PlayerPrefs::UseMemory();
        engine->buildList = GameBuildList();
        GameOptions options;
        options.headless = !screen;
        options.seed = 1;
        if (screen) options.ads = "nofill"; // no interstitial over the view
        services =
            std::make_unique<GameServices>(*engine, options, std::move(screen), nullptr, true);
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
