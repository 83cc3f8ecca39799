/*
 * Connects the engine to the services around it for one run and disconnects them at the end.
 * OpenSavedState prepares the log and the store file; the GameServices constructor then sets up
 * links, random seed, ads and sound and hangs their per-frame work on the engine's hooks. Whether
 * there is a front end decides several defaults, such as the seed and how ads close. The engine is
 * only referenced, so it must outlive the GameServices object.
 */
#include "app/GameServices.h"
#include "app/Links.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/core/FrontEnd.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/StatusNotice.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/vehicle/VehicleController.h"
#include <chrono>

namespace {
const char* const kCannotSave = "Progress cannot be saved right now";
} // namespace

bool OpenSavedState(const GameOptions& o, std::string* dataDir, std::string* error) {
    *dataDir = ResolveDataFolder(o.dataDir);
    // The log file is set before the store is opened, so messages logged from here on can go to
    // it.
    Log::SetFile(*dataDir + "/busgame.log");
    PlayerPrefs::OpenFile(*dataDir + "/prefs.db");
    if (!ApplyPrefWrites(o.setPrefs, error)) return false;
    // Reached only when every requested write parsed; a bad value returns before this flush.
    PlayerPrefs::Flush();
    return true;
}

GameServices::GameServices(Engine& engine, const GameOptions& o, std::unique_ptr<FrontEnd> fe,
                           std::unique_ptr<AudioMixer> mixer, bool memoryPrefs)
    : engine_(engine), frontEnd_(std::move(fe)), mixer_(std::move(mixer)) {
    if (memoryPrefs) {
        PlayerPrefs::UseMemory();
    } else {
        dataDir_ = ResolveDataFolder(o.dataDir);
        Analytics::SetFile(dataDir_ + "/analytics.jsonl");
        Application::persistentDataPath = dataDir_;
    }
    Application::SetAllowedUrls(Links::All());
    Application::openUrlsForReal = frontEnd_ != nullptr;
    if (o.offline || o.online) Application::ForceReachability(o.online);

    // A given seed wins. Otherwise a run with a front end takes the clock, and one without takes
    // 1, so headless runs start from the same seed.
    uint64_t seed = o.seed ? *o.seed
                    : frontEnd_
                        ? uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())
                        : 1;
    Random::InitState(seed);
    Log::Info("Random seed " + std::to_string(seed));

    ads_ = std::make_shared<LocalAdNetwork>();
    ads_->fill = o.ads != "nofill";
    ads_->autoClose = frontEnd_ == nullptr;
    // No full-screen ad while the bus is driving.
    ads_->playerSpeed = [] {
        const Ref<VehicleController>& bus = VehicleController::activePlayerVehicle;
        return bus ? bus->speed : 0.f;
    };
    AdService::Set(ads_);
    // A full-screen ad lies over every scene's interface and takes its touches.
    UiEventSystem::SetOverlay(
        {[] { return AdService::Get().CoversScreen(); },
         [](Vector2 point, Vector2 screen) { AdService::Get().TouchEnded(point, screen); }});

    // The animate hook below uses mixer_ without a null check, so a missing mixer is replaced
    // first.
    if (!mixer_) mixer_ = std::make_unique<NullMixer>();
    engine_.SetFrontEnd(frontEnd_.get());
    if (frontEnd_) engine_.deterministicLoads = false;
    engine_.onAnimate.push_back([this] {
        ads_->Tick(Time::unscaledDeltaTime);
        mixer_->Update(Time::unscaledDeltaTime);
    });
    // The notice is set anew each frame, so it disappears once saving works again.
    engine_.onFrameEnd.push_back([] {
        PlayerPrefs::CommitFrame();
        StatusNotice::Set(PlayerPrefs::SaveFailing() ? kCannotSave : "");
    });

    // A phone may end an app in the background without a word: what was
    // written so far is on disk before it gets there.
    AppLifecycle::Reset();
    lifecycle_ = AppLifecycleSubscription([](AppEvent e) {
        if (e == AppEvent::FocusLost || e == AppEvent::EnterBackground ||
            e == AppEvent::Terminating)
            PlayerPrefs::Flush();
    });
}

GameServices::~GameServices() {
    PlayerPrefs::Flush();
    StatusNotice::Set("");
    UiEventSystem::SetOverlay({});
    engine_.SetFrontEnd(nullptr);
    // The animate hook holds this object's pointer and would outlive it. Clearing removes every
    // hook in both lists, including those added by others.
    engine_.onAnimate.clear();
    engine_.onFrameEnd.clear();
}
