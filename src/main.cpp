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
#include <memory>
#include <optional>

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

// What one run is asked to do, checked: the options, the scenes, the demo and
// the scripts that drive it.
struct Invocation {
    GameOptions options;
    std::vector<SceneEntry> buildList;
    DemoMode demo;
    bool demoMode = false;
    TesterScript script{"tester script"};
    TesterScript menuPilot{"demo menu script"}; // the demo's way through the menu
    bool scripted = false;
};

// The game's process-wide parts, in the order they are made and unmade.
struct Game {
    Engine engine;
    std::unique_ptr<GameServices> services;
    bool windowed = false;
    // Headless, the demo ends the run with its verdict.
    bool demoJudged = false;
};

// Exit status of a run that stops before it plays: a bad command line or
// saved state.
int Refuse(const std::string& error) {
    std::cerr << "busgame: " << error << "\n";
    return 2;
}

// Reads and checks the command line, opens the saved state. A status when
// the run ends here (--help, --dump-prefs, a refusal), else nothing.
std::optional<int> Parse(int argc, char** argv, Invocation& run) {
    GameOptions& o = run.options;
    std::string error;
    if (!ParseCommandLine(argc, argv, &o, &error)) return Refuse(error);
    if (o.help) {
        std::cout << UsageText();
        return 0;
    }
    run.buildList = GameBuildList();
    if (!o.scene.empty() && !KnownScene(o.scene, run.buildList, &error)) return Refuse(error);
    run.demoMode = !o.demo.empty();
    run.demo.driver = o.demoDriver;
    if (run.demoMode && !DemoMode::Parse(o.demo, o.weather, &run.demo, &error))
        return Refuse(error);
    run.scripted = !o.script.empty();
    if (run.scripted && !run.script.Load(o.script, &error)) return Refuse(error);
    std::string dataDir;
    if (!OpenSavedState(o, &dataDir, &error)) return Refuse(error);
    if (o.dumpPrefs) {
        std::cout << DumpPrefs();
        return 0;
    }
    Log::SetFileTimestamps(o.logTime);
    StartupTrace::SetEnabled(o.logTime);
    StartupTrace::Mark("saved state open");
    if (!o.scene.empty()) StoreModeOfScene(o.scene);
    MenuOptions::altGarage = o.altGarage;
    return std::nullopt;
}

// Opens the window and the sound, starts the services, puts the demo and the
// scripts in and builds the first scene. A status when that fails.
std::optional<int> Boot(Invocation& run, Game& game) {
    const GameOptions& o = run.options;
    Engine& engine = game.engine;
    engine.buildList = std::move(run.buildList);
    // The sound device opens on a worker while the window opens here:
    // each takes tens of milliseconds, mostly waiting.
    std::future<std::unique_ptr<AudioMixer>> opening =
        std::async(o.headless ? std::launch::deferred : std::launch::async, MakeMixer, o.headless);
    std::unique_ptr<FrontEnd> fe = MakeFrontEnd(o);
    game.windowed = fe != nullptr;
    std::unique_ptr<AudioMixer> mixer = opening.get();
    if (!game.windowed && !o.headless) mixer = MakeMixer(true); // no window: no sound either
    StartupTrace::Mark("front end and sound ready");
    game.services =
        std::make_unique<GameServices>(engine, o, std::move(fe), std::move(mixer), false);
    if (o.logTime)
        engine.onPollInput.push_back(
            [] { Log::StampFrame((long long)Time::frameCount, Time::time); });
    run.script.SetFrontEnd(game.services->frontEnd());
    if (run.scripted) engine.onPollInput.push_back([&run] { run.script.Tick(); });

    if (run.demoMode) {
        run.demo.headless = !game.windowed;
        run.demo.Install(engine);
        game.services->ads().autoClose = true; // closes each ad as soon as a player could
        std::string error;
        if (!run.menuPilot.Parse(run.demo.MenuScript(), &error)) return Refuse(error);
        engine.onPollInput.push_back([&run] { run.menuPilot.Tick(); });
    }
    game.demoJudged = run.demoMode && !game.windowed;
    engine.Boot(o.scene);
    StartupTrace::Mark("first scene built");
    return std::nullopt;
}

// A failure of the demo or a script ends the run at once. Otherwise it ends
// once each part that judges it is done: the headless demo (its levels
// counted) and the tester's script (passed); with neither, it runs on.
bool RunOver(const Invocation& run, const Game& game) {
    using Status = TesterScript::Status;
    if (run.script.status() == Status::Failed || run.menuPilot.status() == Status::Failed)
        return true;
    if (game.demoJudged && run.demo.Over() && !run.demo.Finished()) return true;
    if (!game.demoJudged && !run.scripted) return false;
    return (!game.demoJudged || run.demo.Over()) &&
           (!run.scripted || run.script.status() == Status::Passed);
}

// Plays frames until the run is over, the game quits, a signal comes or the
// --frames limit is reached. True when the frame limit ended it.
bool Play(const Invocation& run, Game& game) {
    const GameOptions& o = run.options;
    // A screenshot after N frames shows the same moment on every machine.
    const bool fixedFrames = !game.windowed || (!o.screenshot.empty() && o.frames >= 0);
    for (int frame = 0;; ++frame) {
        if (o.frames >= 0 && frame >= o.frames) return true;
        if (game.engine.quitRequested() || stopSignal) return false;
        // A tester's fast-forward runs fixed steps too; the window's clock
        // keeps counting through it.
        const float delta = fixedFrames ? kHeadlessFrame : game.services->frontEnd()->FrameDelta();
        game.engine.Frame(run.script.fastForwarding() ? kHeadlessFrame : delta);
        if (RunOver(run, game)) return false;
    }
}

// What each part came to (the demo, its menu script, the tester's script),
// reported, and the screenshot asked for: the run's exit status.
int Verdict(const Invocation& run, Game& game, bool frameLimitEnded) {
    const GameOptions& o = run.options;
    std::vector<std::string> outcomes, failures;
    if (game.demoJudged) {
        std::string outcome;
        bool ok = run.demo.Verdict(frameLimitEnded, &outcome) == 0;
        Log::Info("Demo finished: " + outcome);
        (ok ? outcomes : failures).push_back("demo: " + outcome);
    }
    if (run.menuPilot.status() == TesterScript::Status::Failed)
        failures.push_back("the demo could not get through the menu: " + run.menuPilot.failure());
    if (run.scripted) {
        if (run.script.status() == TesterScript::Status::Passed)
            outcomes.push_back("tester script: all checks passed");
        else if (run.script.status() == TesterScript::Status::Failed)
            failures.push_back(run.script.failure());
        else
            failures.push_back("tester script: it did not finish before the run ended");
        if (run.script.status() == TesterScript::Status::Running) Log::Error(failures.back());
    }
    int exitCode = 0;
    if (!o.screenshot.empty()) {
        FrontEnd* fe = game.services->frontEnd();
        if (!fe) {
            Log::Error("--screenshot needs a renderer, and none could be created");
            exitCode = 1;
        } else if (!fe->SaveScreenshot(o.screenshot)) {
            exitCode = 1;
        }
    }
    for (const std::string& f : failures) std::cerr << "busgame: " << f << "\n";
    // With the demo and a script together, both outcomes are reported.
    if (game.demoJudged && run.scripted)
        for (const std::string& s : outcomes) std::cerr << "busgame: " << s << "\n";
    if (!failures.empty()) exitCode = 1;
    return exitCode;
}
} // namespace

int main(int argc, char** argv) {
    Invocation run;
    if (std::optional<int> status = Parse(argc, argv, run)) return *status;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    int exitCode = 0;
    {
        Game game;
        if (std::optional<int> status = Boot(run, game)) return *status;
        bool frameLimitEnded = Play(run, game);
        exitCode = Verdict(run, game, frameLimitEnded);
    }
    PlayerPrefs::Close();
    Log::Info("Bye");
    return exitCode;
}
