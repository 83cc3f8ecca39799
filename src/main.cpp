// busgame: the game, its headless runs and its tester tools.
#include "app/CommandLine.h"
#include "app/FrontEndFactory.h"
#include "app/GameServices.h"
#include "app/TesterScript.h"
#include "content/DemoMode.h"
#include "content/menu/MenuOptions.h"
#include "content/scenes/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/FrontEnd.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/LocalAdNetwork.h"
#include <csignal>
#include <iostream>

namespace {
volatile std::sig_atomic_t stopSignal = 0;
void OnSignal(int) {
    stopSignal = 1;
}
constexpr float kHeadlessFrame = 1.f / 60.f;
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
    std::string dataDir;
    if (!OpenSavedState(o, &dataDir, &error)) {
        std::cerr << "busgame: " << error << "\n";
        return 2;
    }
    if (o.dumpPrefs) {
        std::cout << DumpPrefs();
        return 0;
    }

    TesterScript script;
    TesterScript menuPilot; // the demo's way through the menu
    if (!o.script.empty() && !script.Load(o.script, &error)) {
        std::cerr << "busgame: " << error << "\n";
        return 2;
    }

    DemoMode demo;
    bool demoMode = !o.demo.empty();
    if (demoMode && !DemoMode::Parse(o.demo, o.weather, &demo, &error)) {
        std::cerr << "busgame: " << error << "\n";
        return 2;
    }

    MenuOptions::altGarage = o.altGarage;
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    int exitCode = 0;
    {
        Engine engine;
        engine.buildList = GameBuildList();
        std::unique_ptr<FrontEnd> fe = MakeFrontEnd(o);
        bool windowed = fe != nullptr;
        GameServices services(engine, o, std::move(fe), MakeMixer(!windowed), false);
        script.SetFrontEnd(services.frontEnd());
        if (!o.script.empty()) engine.onPollInput.push_back([&script] { script.Tick(); });

        std::string firstScene = o.scene;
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
        engine.Boot(firstScene);
        // A screenshot after N frames shows the same moment on every machine.
        const bool fixedFrames = !windowed || (!o.screenshot.empty() && o.frames >= 0);
        for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
            if (engine.quitRequested() || stopSignal) break;
            engine.Frame(fixedFrames ? kHeadlessFrame : services.frontEnd()->FrameDelta());
            if (script.status() != TesterScript::Status::Running) break;
            if (menuPilot.status() == TesterScript::Status::Failed) break;
            // Headless, the demo ends with the level's result, or gives up.
            if (demoMode && !windowed && (demo.Finished() || Time::time > demo.timeLimit)) break;
        }
        if (demoMode && !windowed) {
            std::string reason;
            exitCode = demo.Verdict(&reason);
            if (exitCode != 0)
                std::cerr << "busgame: " << reason << "\n";
            else
                Log::Info("Demo finished: level " + std::to_string(demo.level) + " complete");
        }
        if (!o.screenshot.empty()) {
            if (!services.frontEnd()) {
                Log::Error("--screenshot needs a renderer, and none could be created");
                exitCode = 1;
            } else if (!services.frontEnd()->SaveScreenshot(o.screenshot)) {
                exitCode = 1;
            }
        }
        if (menuPilot.status() == TesterScript::Status::Failed) {
            std::cerr << "busgame: the demo could not get through the menu: " << menuPilot.failure()
                      << "\n";
            exitCode = 1;
        }
        if (!o.script.empty() && script.status() != TesterScript::Status::Passed) {
            if (script.status() == TesterScript::Status::Running)
                Log::Error("the script did not finish before the run ended");
            std::cerr << "busgame: "
                      << (script.failure().empty() ? "script unfinished" : script.failure())
                      << "\n";
            exitCode = 1;
        }
    }
    PlayerPrefs::Close();
    Log::Info("Bye");
    return exitCode;
}
