#include "platform/prefs/PlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/prefs/NodeStock.h"
#include "support/FaultyDisk.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sqlite3.h>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {
// A fresh folder for one test, named after the random seed and the running test so that tests do
// not share files. It can only be created while a test is running, since it asks for the current
// test's name.
struct TempDir {
    fs::path path;
    TempDir() {
        path =
            fs::temp_directory_path() /
            ("busgame-prefs-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an aborted earlier run with the same seed may have left.
        fs::remove_all(path);
        fs::create_directories(path);
        Log::SetQuiet(true);
    }
    ~TempDir() {
        // The store must leave its file before the folder is deleted, and the next test must not
        // start on a store whose file is gone. This also covers a test that ends early on a failed
        // ASSERT.
        PlayerPrefs::UseMemory();
        fs::remove_all(path);
    }
    std::string file() const { return (path / "prefs.db").string(); }
};
} // namespace

TEST(PlayerPrefs, WritesAreVisibleAtOnceAndTypeMismatchReadsConvertOrGiveTheDefault) {
    PlayerPrefs::UseMemory();
    PlayerPrefs::SetInt("Score", 1000);
    PlayerPrefs::SetFloat("MusicVolume", 0.3f);
    PlayerPrefs::SetString("ModeName", "CityMode");
    EXPECT_EQ(PlayerPrefs::GetInt("Score", 7), 1000);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume", 1.f), 0.3f);
    EXPECT_EQ(PlayerPrefs::GetString("ModeName"), "CityMode");
    EXPECT_EQ(PlayerPrefs::GetInt("Absent", 7), 7);
    // Another type reads as the exact conversion, or the default.
    EXPECT_EQ(PlayerPrefs::GetFloat("Score", 2.5f), 1000.f);
    EXPECT_EQ(PlayerPrefs::GetString("Score", "x"), "1000");
    EXPECT_EQ(PlayerPrefs::GetInt("MusicVolume", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("ModeName", 9), 9);
    // Rewriting a key with another type replaces it.
    PlayerPrefs::SetString("Score", "lots");
    EXPECT_EQ(PlayerPrefs::GetInt("Score", 0), 0);
}

TEST(PlayerPrefs, CommittedValuesSurviveReopeningAndUncommittedOnesDoNot) {
    TempDir d;
    ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
    PlayerPrefs::SetInt("Score", 1500);
    PlayerPrefs::SetFloat("CameraFar", 450.5f);
    // Quotes, SQL text and a non-ASCII letter must come back unchanged, so the value has to be
    // stored as data and never become part of a statement.
    PlayerPrefs::SetString("ProfileName", "Zoë \"Z\"; DROP TABLE prefs;--");
    PlayerPrefs::CommitFrame();
    // Set after the commit, so this value depends on the flush in Close, as does the deletion
    // further down.
    PlayerPrefs::SetInt("Day", 3);
    PlayerPrefs::Close(); // flushes
    ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
    EXPECT_EQ(PlayerPrefs::GetInt("Score"), 1500);
    EXPECT_EQ(PlayerPrefs::GetFloat("CameraFar"), 450.5f);
    EXPECT_EQ(PlayerPrefs::GetString("ProfileName"), "Zoë \"Z\"; DROP TABLE prefs;--");
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 3);
    PlayerPrefs::DeleteKey("Day");
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
    EXPECT_FALSE(PlayerPrefs::HasKey("Day"));
}

TEST(PlayerPrefs, UnreadableFileIsMovedAsideAndTheGameRunsOnAFreshStore) {
    // Two kinds of damage: plain text with no database header, and the correct 16-byte SQLite
    // header followed by 4000 bytes of garbage, which passes a check of the header alone. The
    // header's final zero byte is added separately because a string literal would stop there.
    for (std::string junk :
         {std::string("this is not a database at all, just text\n"),
          std::string("SQLite format 3") + std::string(1, '\0') + std::string(4000, '\x7f')}) {
        TempDir d;
        { std::ofstream(d.file(), std::ios::binary) << junk; }
        Log::StartCapture();
        EXPECT_TRUE(PlayerPrefs::OpenFile(d.file()));
        Log::StopCapture();
        EXPECT_EQ(PlayerPrefs::All().size(), 0u);
        PlayerPrefs::SetInt("Score", 5);
        PlayerPrefs::Close();
        int asideCount = 0;
        for (auto& e : fs::directory_iterator(d.path)) {
            std::string name = e.path().filename().string();
            // Counts only the main database file. Its -wal and -shm companions may be moved along
            // with it and would otherwise raise the count above one.
            if (name.rfind("prefs.db.broken-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos) {
                ++asideCount;
                std::ifstream f(e.path(), std::ios::binary);
                // The extra parentheses keep this from being parsed as a function declaration.
                std::string kept((std::istreambuf_iterator<char>(f)), {});
                EXPECT_EQ(kept, junk); // moved, untouched
            }
        }
        EXPECT_EQ(asideCount, 1);
        bool logged = false;
        for (auto& l : Log::Captured()) logged |= l.find("cannot be read") != std::string::npos;
        EXPECT_TRUE(logged);
        ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
        // The 5 survives a reopen, which shows that the replacement store was a real file and not
        // the memory fallback.
        EXPECT_EQ(PlayerPrefs::GetInt("Score"), 5);
    }
}

TEST(PlayerPrefs, AFolderThatCannotHoldTheStoreFallsBackToMemory) {
    TempDir d;
    { std::ofstream(d.path / "plain-file") << "x"; } // a file where the folder should be
    EXPECT_FALSE(PlayerPrefs::OpenFile((d.path / "plain-file" / "prefs.db").string()));
    PlayerPrefs::SetInt("Score", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Score"), 1);
}

namespace {
// Counts captured log lines containing the text, used to show that a state change is reported once
// and not on every retry.
int LinesWith(const std::string& text) {
    int n = 0;
    for (auto& l : Log::Captured()) n += l.find(text) != std::string::npos;
    return n;
}
bool AnyMovedAside(const fs::path& dir) {
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
}
} // namespace

// A full disk or a read-only folder at launch: the saved state is shown, the
// file is never moved aside, new writes wait in memory (retried with backoff,
// one log line per change of state) and reach the file once it can be written.
TEST(PlayerPrefs, AnUnwritableStoreIsReadKeepsChangesAndSavesThemLater) {
    for (auto mode : {FaultyDisk::Mode::Full, FaultyDisk::Mode::ReadOnly}) {
        TempDir d;
        ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
        PlayerPrefs::SetInt("TotalCoins", 1000);
        PlayerPrefs::SetString("ProfileName", "Ann");
        PlayerPrefs::Close();

        // Created after the healthy session has saved its values, so the fault is met on opening.
        // OpenFile then returns false, yet the old values must still be readable.
        FaultyDisk disk;
        disk.Set(mode);
        Log::StartCapture();
        EXPECT_FALSE(PlayerPrefs::OpenFile(d.file()));
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1000) << int(mode);
        EXPECT_EQ(PlayerPrefs::GetString("ProfileName"), "Ann");
        EXPECT_TRUE(PlayerPrefs::SaveFailing());
        EXPECT_FALSE(AnyMovedAside(d.path));

        PlayerPrefs::SetInt("TotalCoins", 1200);
        // The 300 commits run in a tight loop with hardly any time passing, so an unchanged count
        // shows that the delay between retries is not used up by calling CommitFrame often.
        const int attempts = disk.attempts();
        for (int frame = 0; frame < 300; ++frame) PlayerPrefs::CommitFrame();
        EXPECT_EQ(disk.attempts(), attempts) << "retries wait for the backoff";
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1200);

        disk.Set(FaultyDisk::Mode::Healthy);
        // An explicit Flush does not wait for the backoff; the pending 1200 is written at once.
        PlayerPrefs::Flush();
        EXPECT_FALSE(PlayerPrefs::SaveFailing());
        Log::StopCapture();
        EXPECT_EQ(LinesWith("cannot be saved"), 1);
        EXPECT_EQ(LinesWith("saved again"), 1);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
        EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 1200);
        EXPECT_EQ(PlayerPrefs::GetString("ProfileName"), "Ann");
    }
}

// A disk that fills during a run: the frame's commit fails once, logs once,
// and the changes are saved when space returns.
TEST(PlayerPrefs, ADiskThatFillsDuringARunLosesNothing) {
    TempDir d;
    FaultyDisk disk;
    ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
    PlayerPrefs::SetInt("TotalCoins", 10);
    PlayerPrefs::CommitFrame();
    disk.Set(FaultyDisk::Mode::Full);
    Log::StartCapture();
    for (int frame = 0; frame < 300; ++frame) {
        // The last round writes 10 + 299 = 309, the value expected after reopening.
        PlayerPrefs::SetInt("TotalCoins", 10 + frame);
        PlayerPrefs::CommitFrame();
    }
    EXPECT_TRUE(PlayerPrefs::SaveFailing());
    // Counts all captured lines, not just matching ones, so 300 failing frames may produce a
    // single message in total.
    EXPECT_EQ(Log::Captured().size(), 1u);
    disk.Set(FaultyDisk::Mode::Healthy);
    PlayerPrefs::Flush();
    Log::StopCapture();
    EXPECT_FALSE(PlayerPrefs::SaveFailing());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 309);
}

// A write past the file-size limit fails like any write (no SIGXFSZ).
TEST(PlayerPrefs, AWritePastTheFileSizeLimitIsAnOrdinaryWriteError) {
    TempDir d;
    ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
    PlayerPrefs::SetInt("TotalCoins", 5);
    PlayerPrefs::CommitFrame();
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, to 64 KiB, so the process may raise it again afterwards. The
    // 256 KiB string below cannot fit under it.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    PlayerPrefs::SetString("Big", std::string(256 * 1024, 'x'));
    PlayerPrefs::CommitFrame();
    // The result is kept and the limit restored before anything is asserted, so that neither the
    // later flush nor other tests run under the small limit.
    const bool failed = PlayerPrefs::SaveFailing();
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(failed);
    PlayerPrefs::Flush();
    EXPECT_FALSE(PlayerPrefs::SaveFailing());
    PlayerPrefs::Close();
    ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
    EXPECT_EQ(PlayerPrefs::GetString("Big").size(), 256u * 1024u);
}

// Kept map nodes: new keys (short and longer than a node's key room) land
// with their values, a cleared map can be filled again, and an existing key
// is updated in place.
TEST(NodeStock, PutsNewAndExistingKeysAndRefillsAfterClear) {
    using M = std::map<std::string, int>;
    NodeStock<M> stock(2);
    M m;
    const std::string longKey(100, 'k');
    for (int round = 0; round < 2; ++round) {
        stock.Put(m, "a", 1);
        stock.Put(m, longKey, 2);
        stock.Put(m, "c", 3); // more keys than kept nodes
        stock.Put(m, "a", 4);
        EXPECT_EQ(m, (M{{"a", 4}, {longKey, 2}, {"c", 3}}));
        stock.Clear(m);
        EXPECT_TRUE(m.empty());
    }
}

// A store written by a newer game. Keys it holds under another type read as
// their exact conversion; a value that does not convert reads as the default
// with one warning and stays stored until the game writes the key; the store
// is copied aside once, before this game's first write.
TEST(PlayerPrefs, AStoreFromANewerGameLosesNothing) {
    TempDir d;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(d.file().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA user_version = 7;"
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                               "type INTEGER NOT NULL, value);"
                               "INSERT INTO prefs VALUES ('Score', 2, '5000'),"
                               "('LevelUnlockedCityMode', 1, 3.0), ('Vehicle', 1, 2.0),"
                               "('ProfileName', 0, 42), ('MusicVolume', 2, '0.25'),"
                               "('Weather', 1, 2.5), ('Day', 2, 'soon'), ('Avatar', 1, 4e9);",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    Log::StartCapture();
    ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
    EXPECT_EQ(PlayerPrefs::GetInt("Score", 1000), 5000);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelUnlockedCityMode"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Vehicle"), 2);
    EXPECT_EQ(PlayerPrefs::GetString("ProfileName", "PLAYER"), "42");
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicVolume", 1.f), 0.25f);
    for (int twice = 0; twice < 2; ++twice) {
        EXPECT_EQ(PlayerPrefs::GetInt("Weather", 0), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Day", 0), 0);
        EXPECT_EQ(PlayerPrefs::GetInt("Avatar", 0), 0);
    }
    auto count = [](const std::string& word) {
        int n = 0;
        for (const auto& line : Log::Captured()) n += line.find(word) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("'Weather'"), 1);
    EXPECT_EQ(count("'Day'"), 1);
    EXPECT_EQ(count("'Avatar'"), 1);
    EXPECT_EQ(count("newer version"), 0) << "nothing written yet";

    const std::string copy = d.file() + ".newer-7";
    EXPECT_FALSE(fs::exists(copy));
    PlayerPrefs::SetInt("Score", 6000);
    PlayerPrefs::CommitFrame();
    EXPECT_EQ(count("newer version"), 1);
    ASSERT_TRUE(fs::exists(copy));
    PlayerPrefs::SetInt("Day", 1);
    PlayerPrefs::CommitFrame();
    PlayerPrefs::Close();
    EXPECT_EQ(count("newer version"), 1) << "copied once";
    Log::StopCapture();

    // The copy is the newer game's store as it was; the store has this run's
    // writes and the unconverted values it did not write.
    ASSERT_TRUE(PlayerPrefs::OpenFile(copy));
    EXPECT_EQ(PlayerPrefs::GetString("Score"), "5000");
    EXPECT_EQ(PlayerPrefs::GetString("Day"), "soon");
    ASSERT_TRUE(PlayerPrefs::OpenFile(d.file()));
    EXPECT_EQ(PlayerPrefs::GetInt("Score"), 6000);
    EXPECT_EQ(PlayerPrefs::GetInt("Day"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Weather"), 2.5f);
    PlayerPrefs::Close();
}
