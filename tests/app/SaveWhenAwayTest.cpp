#include "app/GameServices.h"
#include "content/audio/SynthClips.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefStore.h"
#include <filesystem>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// A phone may end a backgrounded app without a word: what the frame wrote so
// far is on disk as soon as the app loses the focus or leaves the screen.
TEST(SaveWhenAway, FocusLossBackgroundAndTheEndFlushTheSavedStateAtOnce) {
    Log::SetQuiet(true);
    fs::path dir = fs::temp_directory_path() / "busgame-save-when-away";
    for (AppEvent e : {AppEvent::FocusLost, AppEvent::EnterBackground, AppEvent::Terminating}) {
        fs::remove_all(dir);
        {
            Engine engine;
            GameOptions o;
            o.dataDir = dir.string();
            PlayerPrefs::OpenFile((dir / "prefs.db").string());
            GameServices services(engine, o, nullptr, nullptr, false);
            PlayerPrefs::SetInt("Score", 4321); // mid-frame: not yet committed
            SqlitePrefStore before;
            ASSERT_EQ(before.Open((dir / "prefs.db").string(), nullptr),
                      SqlitePrefStore::Opened::Ok);
            EXPECT_FALSE(before.Load().contains("Score"));
            AppLifecycle::Raise(e);
            SqlitePrefStore after;
            ASSERT_EQ(after.Open((dir / "prefs.db").string(), nullptr),
                      SqlitePrefStore::Opened::Ok);
            EXPECT_TRUE(after.Load().contains("Score")) << int(e);
        }
        PlayerPrefs::UseMemory();
    }
    fs::remove_all(dir);
}

TEST(SaveWhenAway, LowMemoryDropsTheSoundsNothingPlays) {
    AppLifecycle::Reset();
    AudioClipPtr held = SynthClips::Get("horn1");
    std::weak_ptr<const AudioClip> dropped = SynthClips::Get("chime");
    ASSERT_FALSE(dropped.expired());
    AppLifecycle::Raise(AppEvent::LowMemory);
    EXPECT_TRUE(dropped.expired());
    EXPECT_EQ(SynthClips::Get("horn1"), held);
    EXPECT_NE(SynthClips::Get("chime"), nullptr); // made again on demand
}
