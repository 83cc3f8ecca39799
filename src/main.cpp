// busgame: the game, its headless runs and its tester tools.
#include "app/CommandLine.h"
#include "app/FrontEndFactory.h"
#include "app/GameServices.h"
#include "app/TesterScript.h"
#include "content/scenes/Scenes.h"
#include "platform/core/Engine.h"
#include "platform/core/FrontEnd.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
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
    if (!o.script.empty() && !script.Load(o.script, &error)) {
        std::cerr << "busgame: " << error << "\n";
        return 2;
    }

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

        engine.Boot(o.scene);
        for (int frame = 0; o.frames < 0 || frame < o.frames; ++frame) {
            if (engine.quitRequested() || stopSignal) break;
            engine.Frame(windowed ? services.frontEnd()->FrameDelta() : kHeadlessFrame);
            if (script.status() != TesterScript::Status::Running) break;
        }
        if (!o.screenshot.empty()) {
            if (!services.frontEnd()) {
                Log::Error("--screenshot needs a renderer, and none could be created");
                exitCode = 1;
            } else if (!services.frontEnd()->SaveScreenshot(o.screenshot)) {
                exitCode = 1;
            }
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
