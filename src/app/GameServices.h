#pragma once
#include "app/CommandLine.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/FrontEnd.h"
#include "platform/services/AppLifecycle.h"
#include <memory>

class Engine;
class LocalAdNetwork;

// What a run of the game sets up around the engine: the saved state in the
// data folder, logs, analytics, the ad network, the mixer, the build list and
// the frame hooks, the saved state's flush when the app loses the focus or
// goes to the background. Shared by the binary and the end-to-end tests.
class GameServices {
public:
    // `frontEnd` may be null (headless). Opens the store unless `memoryPrefs`.
    GameServices(Engine& engine, const GameOptions& options, std::unique_ptr<FrontEnd> frontEnd,
                 std::unique_ptr<AudioMixer> mixer, bool memoryPrefs);
    ~GameServices();

    LocalAdNetwork& ads() { return *ads_; }
    FrontEnd* frontEnd() { return frontEnd_.get(); }
    const std::string& dataDir() const { return dataDir_; }

private:
    Engine& engine_;
    std::shared_ptr<LocalAdNetwork> ads_;
    std::unique_ptr<FrontEnd> frontEnd_;
    std::unique_ptr<AudioMixer> mixer_;
    std::string dataDir_;
    AppLifecycleSubscription lifecycle_; // saves on focus loss, background and end
};

// Opens the data folder's store and applies --set-pref; false with a message on
// a bad value. Used before the engine exists (for --dump-prefs too).
bool OpenSavedState(const GameOptions& options, std::string* dataDir, std::string* error);
