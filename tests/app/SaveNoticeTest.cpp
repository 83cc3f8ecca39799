#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/StatusNotice.h"
#include "support/FaultyDisk.h"
#include "support/Harness.h"
#include <filesystem>
#include <gtest/gtest.h>

// While the store cannot be written the player sees it, in every scene, and
// the notice goes once saving works again.
TEST(SaveNotice, ShowsWhileProgressCannotBeSaved) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / "busgame-save-notice";
    fs::remove_all(dir);
    Harness h;
    FaultyDisk disk;
    Log::SetQuiet(true);
    ASSERT_TRUE(PlayerPrefs::OpenFile((dir / "prefs.db").string()));
    h.Step();
    EXPECT_EQ(StatusNotice::Text(), "");
    disk.Set(FaultyDisk::Mode::Full);
    PlayerPrefs::SetInt("TotalCoins", 50);
    h.Step();
    EXPECT_EQ(StatusNotice::Text(), "Progress cannot be saved right now");
    disk.Set(FaultyDisk::Mode::Healthy);
    PlayerPrefs::Flush();
    h.Step();
    EXPECT_EQ(StatusNotice::Text(), "");
    PlayerPrefs::UseMemory();
    fs::remove_all(dir);
}
