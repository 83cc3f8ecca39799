/*
 * Drives a city level through simulated keys and pad buttons and checks the state the dashboard
 * ends up in. The helpers feed a key's state to the engine's input hook for one frame, and presses
 * and holds are built from that. The engine and pause tests build a fresh level for each key,
 * while the control table runs on one level whose engine is started first.
 */
#include "gameplay/CityLevelFixture.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelNavigation.h"
#include "gameplay/LevelOptions.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/vehicle/VehicleController.h"
#include "support/Harness.h"
#include <functional>
#include <gtest/gtest.h>

// Every dashboard control answers a key and a gamepad button as it answers a
// tap: a key works only while its button could be tapped.
namespace {
// Sets `key` in the input step of the next frame, as the window does.
void SetKey(Harness& h, const std::string& key, bool down) {
    // The hook lives for one step only. The key keeps its last state afterwards, which is what
    // lets HoldKey run on without setting it again. pop_back takes the newest hook, so nothing may
    // add another during the step.
    auto& hooks = h.engine().onPollInput;
    hooks.push_back([key, down] { Input::SetKey(key, down); });
    h.Step();
    hooks.pop_back();
}
// Down and up fall in two successive frames, so the game gets a whole frame with the key down.
void Press(Harness& h, const std::string& key) {
    SetKey(h, key, true);
    SetKey(h, key, false);
}
void HoldKey(Harness& h, const std::string& key, float seconds) {
    SetKey(h, key, true);
    h.RunFor(seconds);
    SetKey(h, key, false);
}
} // namespace

TEST(LevelKeys, HoldingTheEngineKeyStartsTheEngineAsTheButtonDoes) {
    for (const char* key : {"E", "PadA"}) {
        Harness h = CityLevel();
        GameplayScript& gs = *GameplayScript::instance;
        HoldKey(h, key, 0.5f);
        EXPECT_FALSE(gs.PlayerVehicle()->engineRunning) << key << ": a short press is not enough";
        HoldKey(h, key, 1.8f);
        EXPECT_TRUE(gs.PlayerVehicle()->engineRunning) << key;
        EXPECT_FALSE(gs.Dashboard().StartPanel->activeInHierarchy()) << key;
    }
}

TEST(LevelKeys, EachDashboardControlHasAKeyAndAPadButton) {
    Harness h = CityLevel();
    GameplayScript& gs = *GameplayScript::instance;
    HoldKey(h, "E", 1.8f);
    ASSERT_TRUE(gs.PlayerVehicle()->engineRunning);
    GameplayDashboard& d = gs.Dashboard();
    struct Case {
        const char* control;
        const char* key;
        const char* pad;
        std::function<int()> state; // changes with each press of either
    };
    const std::vector<Case> cases = {
        {"belt", "B", "PadB", [&] { return d.Seatbeltindex % 2; }},
        {"left indicator", "Z", "PadLB",
         [&] { return int(d.chosenIndicator == IndicatorState::Left); }},
        {"right indicator", "X", "PadRB",
         [&] { return int(d.chosenIndicator == IndicatorState::Right); }},
        {"hazard", "V", "PadUp", [&] { return int(d.HazardLights->activeSelf()); }},
        {"headlights", "L", "PadRS",
         [&] {
             // Counts the lit beams: 0, 1 or 2. Going from low alone to low and high counts as a
             // change; swapping one for the other would not.
             return int(gs.PlayerVehicle()->lowBeamHeadLightsOn) +
                    int(gs.PlayerVehicle()->highBeamHeadLightsOn);
         }},
        {"camera", "C", "PadY", [&] { return int(gs.Options().InteriorCamera); }},
        {"full map", "M", "PadBack", [&] { return int(h.active("MinimapCanvas/FullMap")); }},
        {"engine switch", "O", "O", [&] { return d.Engineindex; }},
    };
    for (const Case& c : cases) {
        // Both inputs act on the same control in turn, so the second starts from the state the
        // first left. The engine switch has O in both columns and is pressed twice.
        for (const char* key : {c.key, c.pad}) {
            const int before = c.state();
            Press(h, key);
            h.Step(2);
            EXPECT_NE(c.state(), before) << c.control << " by " << key;
        }
    }
    Press(h, "H");
    EXPECT_TRUE(d.BusHorn->isPlaying()) << "the horn";
}

TEST(LevelKeys, PauseKeysPauseAndTheSameKeysResume) {
    for (const char* key : {"Escape", "P", "PadStart"}) {
        Harness h = CityLevel();
        GameplayScript& gs = *GameplayScript::instance;
        Press(h, key);
        h.RunFor(2.5f); // the waiting panel's interstitial first
        ASSERT_TRUE(gs.Navigation().PausePanel->activeInHierarchy()) << key;
        EXPECT_EQ(Time::timeScale, 0.f) << key;
        Press(h, key); // the pause panel's Resume takes the key over the dashboard's Pause
        h.RunFor(1.f);
        EXPECT_FALSE(gs.Navigation().PausePanel->activeInHierarchy()) << key;
        EXPECT_EQ(Time::timeScale, 1.f) << key;
    }
}
