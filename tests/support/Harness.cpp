/*
 * Builds and drives a whole game for a test: the constructor makes the engine and services,
 * installs the fake ads if wanted, lets the test prepare saved state and then boots. Time moves
 * when Step calls Engine::Frame, and RunFor, RunUntil, SendAppEvent and Hold are built on it. Taps
 * and presses go through PointerActions, and a refusal becomes a test failure.
 */
#include "support/Harness.h"
#include "content/menu/MenuOptions.h"
#include "content/scenes/Scenes.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Application.h"
#include "platform/ui/PointerActions.h"
#include <gtest/gtest.h>

Harness::Harness(Options o) : engine_(std::make_unique<Engine>()) {
    Log::SetQuiet(true);
    engine_->buildList = GameBuildList();
    GameOptions options;
    options.headless = true;
    options.seed = 1;
    services_ = std::make_unique<GameServices>(*engine_, options, nullptr, nullptr, true);
    Application::ForceReachability(true);
    if (o.fakeAds) {
        fakeAds_ = std::make_shared<FakeAdService>();
        AdService::Set(fakeAds_);
    }
    if (o.before) o.before();
    engine_->Boot(o.firstScene);
}

Harness::~Harness() {
    if (!engine_) return; // moved from
    // The services were built on a reference to the engine, so they go first.
    services_.reset();
    engine_.reset();
    // Process-wide settings a test may have changed go back to their defaults,
    // so tests stay independent when run in one process.
    Application::ForceReachability(std::nullopt);
    MenuOptions::altGarage = false;
    AudioListener::volume = 1.f;
    PlayerPrefs::UseMemory();
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->Frame(frameDelta);
}

void Harness::RunFor(float seconds) {
    // Adding 0.5 rounds to the nearest frame: 0.9 s at 1/60 s is 54 frames even if the division
    // lands just below.
    Step(int(seconds / frameDelta + 0.5f));
}

bool Harness::RunUntil(const std::function<bool()>& condition, float seconds) {
    int frames = int(seconds / frameDelta + 0.5f);
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        Step();
    }
    // One last look, since the final frame may have made it true; with zero frames this is the
    // sole check.
    return condition();
}

void Harness::SendAppEvent(AppEvent event) {
    engine_->onPollInput.push_back([event] { AppLifecycle::Raise(event); });
    Step();
    // Takes off the last entry, so the frame must not leave another callback behind it.
    engine_->onPollInput.pop_back();
}

GameObject* Harness::find(const std::string& path) {
    return PointerActions::FindPath(path);
}

bool Harness::active(const std::string& path) {
    GameObject* g = find(path);
    return g && g->activeInHierarchy();
}

void Harness::Tap(const std::string& path) {
    std::string why = PointerActions::Tap(find(path));
    EXPECT_EQ(why, "") << "tap " << path;
}

void Harness::Hold(const std::string& path, float seconds) {
    GameObject* g = find(path);
    std::string why = PointerActions::Press(g);
    EXPECT_EQ(why, "") << "hold " << path;
    RunFor(seconds);
    PointerActions::Release(g);
}
