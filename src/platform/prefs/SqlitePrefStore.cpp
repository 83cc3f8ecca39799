/*
 * Stores preferences either in a plain map or in a one-table SQLite file. Opening a file goes
 * through OpenWith, which sets up the connection, checks the pages and looks at the version, and
 * fills db_ only when all of that passed; Load and Commit then work on this handle. Classify
 * reduces SQLite's result codes to damaged or merely unavailable, and that answer travels back to
 * whoever opened the store. A store version above kStoreVersion is noted while opening and acted
 * on in the first Commit.
 */
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include <cstdio>
#include <filesystem>
#include <sqlite3.h>

namespace {
sqlite3* Db(void* p) {
    return static_cast<sqlite3*>(p);
}

// Both arguments for failure are optional: with a null error the caller learns only the code.
// SQLite may leave msg null, so the generic text for the code stands in. The message belongs to
// SQLite's allocator and is freed here after it is copied; freeing null does nothing.
int Exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
    sqlite3_free(msg);
    return rc;
}

// Only what SQLite itself calls damaged is; a disk that is full, read-only
// or failing says nothing about the file.
SqlitePrefStore::Opened Classify(int rc) {
    // The low byte is the primary code, with any extended detail above it: 779 (a corrupt index)
    // is 3 * 256 + 11, and 11 is SQLITE_CORRUPT.
    switch (rc & 0xff) {
    case SQLITE_OK:
        return SqlitePrefStore::Opened::Ok;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return SqlitePrefStore::Opened::Corrupt;
    default:
        return SqlitePrefStore::Opened::Unavailable;
    }
}

// The file header and pages are read here: a damaged or foreign file fails.
SqlitePrefStore::Opened QuickCheck(sqlite3* db, std::string* error) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &st, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(st);
    auto result = SqlitePrefStore::Opened::Ok;
    if (rc == SQLITE_ROW) {
        const char* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // A sound file gives the single row "ok"; otherwise the first row describes a problem, and
        // that text becomes the error. One step is therefore enough.
        if (!r || std::string(r) != "ok") {
            result = SqlitePrefStore::Opened::Corrupt;
            if (error) *error = r ? r : "integrity check failed";
        }
    } else {
        result = Classify(rc) == SqlitePrefStore::Opened::Corrupt
                     ? SqlitePrefStore::Opened::Corrupt
                     : SqlitePrefStore::Opened::Unavailable;
        if (error) *error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(st);
    return result;
}

// Column "type": 0 int, 1 float, 2 string.
constexpr int kInt = 0, kFloat = 1, kString = 2;
// The store layout this game writes (SQLite's user_version). A store of a
// higher number was written by a newer game: it is copied aside once before
// this game's first write, so going back to the newer game loses nothing.
constexpr int kStoreVersion = 1;

// Gives 0 both for a file that was never stamped and when the query fails.
int UserVersion(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    int v = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA user_version;", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return v;
}

// A consistent copy of the open store at `target` (which must not exist).
bool CopyTo(sqlite3* db, const std::string& target, std::string* error) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "VACUUM INTO ?;", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        // Binding the path spares quoting it, so an apostrophe in a folder name does no harm.
        sqlite3_bind_text(st, 1, target.c_str(), int(target.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    // VACUUM yields no rows, so success is SQLITE_DONE and not SQLITE_ROW. After a failed prepare,
    // st is null and finalizing it is a no-op.
    if (rc != SQLITE_DONE && error) *error = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}
} // namespace

// Cannot report failure, so error is left untouched. Deleting a key that is not there changes
// nothing.
bool MemoryPrefStore::Commit(const Changes& changed, std::string*) {
    for (auto& [k, v] : changed) {
        if (v)
            nodes_.Put(data_, k, *v);
        else
            data_.erase(k);
    }
    return true;
}

SqlitePrefStore::~SqlitePrefStore() {
    // sqlite3_close refuses while statements are unfinalized, so each method here finalizes its
    // own before it returns.
    if (db_) sqlite3_close(Db(db_));
}

SqlitePrefStore::Opened SqlitePrefStore::Open(const std::string& path, std::string* error) {
    return OpenWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
}

SqlitePrefStore::Opened SqlitePrefStore::OpenReadOnly(const std::string& path, std::string* error) {
    Opened r = OpenWith(path, SQLITE_OPEN_READONLY, error);
    // A damaged file gains nothing from a second try, so only Unavailable goes on to the fallback.
    if (r != Opened::Unavailable) return r;
    // Reading a WAL store needs its shared-memory file, which a full disk or
    // a read-only folder may refuse; the main file alone still holds all
    // that was checkpointed.
    std::string uri = "file:";
    // In a URI these three characters have meanings of their own: '?' would start the parameters
    // and '#' would end the path. So "a#1" becomes "file:a%231?immutable=1".
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", unsigned(static_cast<unsigned char>(c)));
            uri += hex;
        } else {
            uri += c;
        }
    }
    // With immutable set, SQLite takes no locks and ignores the WAL, so changes not yet
    // checkpointed are absent from what Load returns.
    r = OpenWith(uri + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, error);
    // OpenWith stored the URI as the path; Path() must go on giving the plain file name.
    path_ = path;
    return r;
}

SqlitePrefStore::Opened SqlitePrefStore::OpenWith(const std::string& path, int flags,
                                                  std::string* error) {
    path_ = path;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        // SQLite usually hands out a handle even when opening fails, and it must be closed;
        // closing null is harmless.
        sqlite3_close(db);
        return Classify(rc) == Opened::Corrupt ? Opened::Corrupt : Opened::Unavailable;
    }
    // A statement that meets another connection's lock keeps trying for up to two seconds before
    // it fails as busy.
    sqlite3_busy_timeout(db, 2000);
    Opened result = Opened::Ok;
    if (flags & SQLITE_OPEN_READWRITE) {
        // SQLite reads the file lazily, so a file that is no database can pass sqlite3_open_v2 and
        // fail only at these statements. They write, so a read-only open skips them.
        for (const char* sql : {"PRAGMA journal_mode=WAL;", "PRAGMA synchronous=NORMAL;",
                                "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                                "type INTEGER NOT NULL, value);"}) {
            result = Classify(Exec(db, sql, error));
            if (result != Opened::Ok) break;
        }
    }
    if (result == Opened::Ok) result = QuickCheck(db, error);
    if (result == Opened::Ok && (flags & SQLITE_OPEN_READWRITE)) {
        const int version = UserVersion(db);
        if (version > kStoreVersion) newerVersion_ = version;
        // Zero means unstamped, as in a file just created. A failure to stamp is ignored: the
        // number stays 0 and the next open tries again.
        if (version == 0)
            Exec(db, ("PRAGMA user_version = " + std::to_string(kStoreVersion) + ";").c_str(),
                 nullptr);
    }
    // SQLite opens a write-protected file for reading only, quietly.
    if (result == Opened::Ok && (flags & SQLITE_OPEN_READWRITE) &&
        sqlite3_db_readonly(db, "main") == 1) {
        result = Opened::Unavailable;
        if (error) *error = "the store or its folder is read-only";
    }
    if (result != Opened::Ok) {
        sqlite3_close(db);
        return result;
    }
    // Set last, so a failed attempt leaves no closed handle behind in db_ and another OpenWith may
    // follow.
    db_ = db;
    return Opened::Ok;
}

PrefStore::Map SqlitePrefStore::Load() {
    Map out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(Db(db_), "SELECT key, type, value FROM prefs;", -1, &st, nullptr) !=
        SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        if (!k) continue;
        std::string key = reinterpret_cast<const char*>(k);
        switch (sqlite3_column_int(st, 1)) {
        case kInt:
            out[key] = int(sqlite3_column_int(st, 2));
            break;
        case kFloat:
            out[key] = float(sqlite3_column_double(st, 2));
            break;
        case kString: {
            const unsigned char* t = sqlite3_column_text(st, 2);
            // The byte count is asked for after the text, as SQLite may convert the value to text
            // first. Passing the length keeps zero bytes inside a string, and a null value reads
            // as an empty string.
            out[key] = std::string(t ? reinterpret_cast<const char*>(t) : "",
                                   size_t(sqlite3_column_bytes(st, 2)));
            break;
        }
        // The row is only left out of the map; it stays in the table unless its key is written or
        // deleted.
        default:
            Log::Warning("ignoring preference '" + key + "' of unknown type");
        }
    }
    sqlite3_finalize(st);
    return out;
}

bool SqlitePrefStore::Commit(const Changes& changed, std::string* error) {
    sqlite3* db = Db(db_);
    if (!db) {
        if (error) *error = "the store is not open";
        return false;
    }
    // This must come before BEGIN, because VACUUM cannot run inside a transaction. Version 3 gives
    // a copy named path_ plus ".newer-3". The file's own version number is not lowered, so later
    // runs come here again and find that copy. If copying fails, newerVersion_ stays set, nothing
    // is written and the next Commit tries again.
    if (newerVersion_ > kStoreVersion) {
        const std::string target = path_ + ".newer-" + std::to_string(newerVersion_);
        std::error_code ec;
        if (!std::filesystem::exists(target, ec)) {
            if (!CopyTo(db, target, error)) return false;
            Log::Info("Preference file " + path_ + " was written by a newer version of the game (" +
                      std::to_string(newerVersion_) + "); a copy was kept as " + target);
        }
        newerVersion_ = 0;
    }
    // IMMEDIATE takes the write lock now, so a busy store fails here and not halfway through the
    // changes.
    if (Exec(db, "BEGIN IMMEDIATE;", error) != SQLITE_OK) return false;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    bool ok =
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?);",
                           -1, &put, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* st = value ? put : del;
        // Two statements serve all changes. One that has been stepped must be reset before it
        // accepts new bindings.
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (auto* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(st, 2, kInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(st, 2, kFloat);
                // Every float fits a double exactly, so Load's cast back gives the same value.
                sqlite3_bind_double(st, 3, double(*f));
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(st, 2, kString);
                sqlite3_bind_text(st, 3, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    // Read before the ROLLBACK below, which would replace the connection's message.
    if (!ok && error) *error = sqlite3_errmsg(db);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (!ok) {
        Exec(db, "ROLLBACK;", nullptr);
        return false;
    }
    if (Exec(db, "COMMIT;", error) == SQLITE_OK) return true;
    // A failed COMMIT can leave the transaction open, and then the next BEGIN would fail.
    Exec(db, "ROLLBACK;", nullptr);
    return false;
}
