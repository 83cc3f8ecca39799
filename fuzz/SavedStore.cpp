/*
 * Turns the input into a preference store on disk, then opens, reads, changes and commits it
 * through PlayerPrefs. The first byte picks the route: even means the remaining bytes are the file
 * itself, odd means WriteRows spells them out as rows of a SQLite table. The folder is removed at
 * the start and end of each run, so an input does not inherit the store of the one before.
 */
#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sqlite3.h>
#include <string>
#include <unistd.h>

namespace Fuzz {
namespace {
// A store whose table holds the rows the input spells: each row is a key
// length, key bytes, a type (any value, not only 0..2), a storage class and
// a value of that class, so ints arrive as text, floats as blobs, and so on.
void WriteRows(const std::string& path, const uint8_t* p, size_t n) {
    sqlite3* db = nullptr;
    // sqlite3_open can hand back a handle even when it fails, so it is closed on this path too.
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY "
                 "NOT NULL, type INTEGER NOT NULL, value);",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* put = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?, ?);", -1, &put, nullptr);
    size_t i = 0;
    // Takes up to k bytes and moves i past them; near the end of the input the string is shorter,
    // so reads stay below n.
    auto take = [&](size_t k) {
        std::string s(reinterpret_cast<const char*>(p + i), std::min(k, n - i));
        i += s.size();
        return s;
    };
    // A row needs its three header bytes, and a statement that failed to prepare leaves put null
    // and writes nothing.
    while (put && i + 3 <= n) {
        const size_t keyLength = p[i++] % 32;
        // The signed cast gives negative types as well: byte 255 is stored as -1.
        const int type = int(int8_t(p[i++]));
        const int storage = p[i++] % 5;
        const std::string key = take(keyLength);
        // When the key used up the input there is no length byte left, and the value is empty.
        const std::string value = take(i < n ? p[i++] % 64 : 0);
        sqlite3_reset(put);
        sqlite3_bind_text(put, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(put, 2, type);
        uint64_t bits = 0;
        // Folds the bytes in base 131 with unsigned wraparound, so "AB" becomes 65 * 131 + 66 =
        // 8581.
        for (char c : value) bits = bits * 131 + uint8_t(c);
        const auto whole = int64_t(bits);
        double real = 0;
        // A value under eight bytes leaves the other bytes of real zero.
        std::memcpy(&real, value.data(), std::min(value.size(), sizeof real));
        switch (storage) {
        case 0:
            sqlite3_bind_int64(put, 3, whole);
            break;
        case 1:
            sqlite3_bind_double(put, 3, real);
            break;
        case 2:
            sqlite3_bind_text(put, 3, value.data(), int(value.size()), SQLITE_TRANSIENT);
            break;
        case 3:
            sqlite3_bind_blob(put, 3, value.data(), int(value.size()), SQLITE_TRANSIENT);
            break;
        default:
            sqlite3_bind_null(put, 3);
        }
        sqlite3_step(put);
    }
    sqlite3_finalize(put);
    sqlite3_close(db);
}
} // namespace

int SavedStore(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);
    namespace fs = std::filesystem;
    // The process id keeps fuzzers running side by side out of each other's folders.
    static const fs::path dir =
        fs::temp_directory_path() / ("busgame-fuzz-store-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "prefs.db").string();
    // An empty input writes no file, so OpenFile then gets a path where nothing exists.
    if (size > 0 && data[0] % 2 == 0) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
    } else if (size > 0) {
        WriteRows(path, data + 1, size - 1);
    }
    PlayerPrefs::OpenFile(path);
    for (const auto& [key, value] : PlayerPrefs::All()) {
        (void)PlayerPrefs::GetInt(key, 1);
        (void)PlayerPrefs::GetFloat(key, 1.f);
        (void)PlayerPrefs::GetString(key, "x");
    }
    PlayerPrefs::SetInt("TotalCoins", PlayerPrefs::GetInt("TotalCoins") + 1);
    PlayerPrefs::SetString("ProfileName", std::string(reinterpret_cast<const char*>(data), size));
    PlayerPrefs::CommitFrame();
    PlayerPrefs::UseMemory();
    fs::remove_all(dir);
    return 0;
}
} // namespace Fuzz
