// busgame: the game, its headless runs and its tester tools.
#include "app/CommandLine.h"
#include "app/FrontEndFactory.h"
#include "app/GameServices.h"
#include "app/ModeTable.h"
#include "app/TesterScript.h"
#include "content/DemoMode.h"
#include "content/menu/MenuOptions.h"
#include "content/scenes/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/FrontEnd.h"
#include "platform/core/Log.h"
#include "platform/core/StartupTrace.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/LocalAdNetwork.h"
#include <csignal>
#include <future>
#include <iostream>

namespace {
volatile std::sig_atomic_t stopSignal = 0;
void OnSignal(int) {
    stopSignal = 1;
}
constexpr float kHeadlessFrame = 1.f / 60.f;

// An unknown --scene names the scenes there are.
bool KnownScene(const std::string& name, const std::vector<SceneEntry>& list, std::string* error) {
    std::string names;
    for (const SceneEntry& e : list) {
        if (e.name == name) return true;
        names += (names.empty() ? "" : ", ") + e.name;
    }
    *error = "--scene: no scene named '" + name + "'; the scenes are: " + names;
    return false;
}
// A gameplay scene started by name plays its own mode: when the saved mode is
// another (or none, as on a fresh data folder), the run stores the scene's mode
// and, for a scene of one level, that level, as the menus would have.
void StoreModeOfScene(const std::string& scene) {
    for (GameMode m : AllModes()) {
        const ModeRow& row = Mode(m);
        for (int level = 0; level < kLevelsPerMode; ++level) {
            if (row.SceneName(level) != scene) continue;
            if (StoredMode() == m) return;
            StoreMode(m);
            if (row.scenePerLevel) row.keys.levelIndex.Set(level);
            Log::Info("--scene " + scene + ": playing its mode " + row.keys.modeName +
                      (row.scenePerLevel ? " level " + std::to_string(level + 1) : ""));
            return;
        }
    }
}
} // namespace

int main(int argc, char** argv) {
    GameOptions o;
    std::string error;
    if (!ParseCommandLine(argc, argv, &o, &error)) {
        std::cerr << "busgame: " << error << "\n";
        return 2;
    }
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    std::vector<SceneEntry> buildList = GameBuildList();
    if (!o.scene.empty() && !KnownScene(o.scene, buildList, &error)) {
        std::cerr << "busgame: " << error << "\n";
        return 2;
    }
    DemoMode demo;
    const bool demoMode = !o.demo.empty();
    if (demoMode && !DemoMode::Parse(o.demo, o.weather, &demo, &error)) {
        std::cerr << "busgame: " << error << "\n";
        return 2;
    }
    TesterScript script("tester script");
    TesterScript menuPilot("demo menu script"); // the demo's way through the menu
    const bool scripted = !o.script.empty();
    if (scripted && !script.Load(o.script, &error)) {
        std::cerr << "busgame: " << error << "\n";
        return 2;
    }
    std::string dataDir;
    if (!OpenSavedState(o, &dataDir, &error)) {
        std::cerr << "busgame: " << error << "\n";
        return 2;
    }
    if (o.dumpPrefs) {
        std::cout << DumpPrefs();
        return 0;
    }
    Log::SetFileTimestamps(o.logTime);
    StartupTrace::SetEnabled(o.logTime);
    StartupTrace::Mark("saved state open");
    if (!o.scene.empty()) StoreModeOfScene(o.scene);

    MenuOptions::altGarage = o.altGarage;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    int exitCode = 0;
    {
        Engine engine;
        engine.buildList = std::move(buildList);
        // The sound device opens on a worker while the window opens here:
        // each takes tens of milliseconds, mostly waiting.
        std::future<std::unique_ptr<AudioMixer>> opening = std::async(
            o.headless ? std::launch::deferred : std::launch::async, MakeMixer, o.headless);
        std::unique_ptr<FrontEnd> fe = MakeFrontEnd(o);
        const bool windowed = fe != nullptr;
        std::unique_ptr<AudioMixer> mixer = opening.get();
        if (!windowed && !o.headless) mixer = MakeMixer(true); // no window: no sound either
        StartupTrace::Mark("front end and sound ready");
        GameServices services(engine, o, std::move(fe), std::move(mixer), false);
        if (o.logTime)
            engine.onPollInput.push_back(
                [] { Log::StampFrame((long long)Time::frameCount, Time::time); });
        script.SetFrontEnd(services.frontEnd());
        if (scripted) engine.onPollInput.push_back([&script] { script.Tick(); });

        if (demoMode) {
            demo.headless = !windowed;
            demo.Install(engine);
            services.ads().autoClose = true; // closes each ad as soon as a player could
            if (!menuPilot.Parse(demo.MenuScript(), &error)) {
                std::cerr << "busgame: " << error << "\n";
                return 2;
            }
            engine.onPollInput.push_back([&menuPilot] { menuPilot.Tick(); });
        }
        engine.Boot(o.scene);
        StartupTrace::Mark("first scene built");
        // A screenshot after N frames shows the same moment on every machine.
        const bool fixedFrames = !windowed || (!o.screenshot.empty() && o.frames >= 0);
        // Headless, the demo ends the run with its verdict; otherwise a tester
        // script that has passed does. A failure ends it at once.
        const bool demoJudged = demoMode && !windowed;
        bool frameLimitEnded = false;
        for (int frame = 0;; ++frame) {
            if (o.frames >= 0 && frame >= o.frames) {
                frameLimitEnded = true;
                break;
            }
            if (engine.quitRequested() || stopSignal) break;
            // A tester's fast-forward runs fixed steps too; the window's clock
            // keeps counting through it.
            const float delta = fixedFrames ? kHeadlessFrame : services.frontEnd()->FrameDelta();
            engine.Frame(script.fastForwarding() ? kHeadlessFrame : delta);
            if (script.status() == TesterScript::Status::Failed) break;
            if (menuPilot.status() == TesterScript::Status::Failed) break;
            if (demoJudged) {
                if (demo.Over()) break;
            } else if (scripted && script.status() == TesterScript::Status::Passed) {
                break;
            }
        }

        // What each part came to: the demo, its menu script, the tester's script.
        std::vector<std::string> outcomes, failures;
        if (demoJudged) {
            std::string outcome;
            bool ok = demo.Verdict(frameLimitEnded, &outcome) == 0;
            Log::Info("Demo finished: " + outcome);
            (ok ? outcomes : failures).push_back("demo: " + outcome);
        }
        if (menuPilot.status() == TesterScript::Status::Failed)
            failures.push_back("the demo could not get through the menu: " + menuPilot.failure());
        if (scripted) {
            if (script.status() == TesterScript::Status::Passed)
                outcomes.push_back("tester script: all checks passed");
            else if (script.status() == TesterScript::Status::Failed)
                failures.push_back(script.failure());
            else
                failures.push_back("tester script: it did not finish before the run ended");
            if (script.status() == TesterScript::Status::Running) Log::Error(failures.back());
        }
        if (!o.screenshot.empty()) {
            if (!services.frontEnd()) {
                Log::Error("--screenshot needs a renderer, and none could be created");
                exitCode = 1;
            } else if (!services.frontEnd()->SaveScreenshot(o.screenshot)) {
                exitCode = 1;
            }
        }
        for (const std::string& f : failures) std::cerr << "busgame: " << f << "\n";
        // With the demo and a script together, both outcomes are reported.
        if (demoJudged && scripted)
            for (const std::string& s : outcomes) std::cerr << "busgame: " << s << "\n";
        if (!failures.empty()) exitCode = 1;
    }
    PlayerPrefs::Close();
    Log::Info("Bye");
    return exitCode;
}
