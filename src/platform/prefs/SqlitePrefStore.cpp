#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include <sqlite3.h>

namespace {
sqlite3* Db(void* p) {
    return static_cast<sqlite3*>(p);
}

bool Exec(sqlite3* db, const char* sql, std::string* error) {
    char* msg = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) {
        if (error) *error = msg ? msg : sqlite3_errstr(rc);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

// Column "type": 0 int, 1 float, 2 string.
constexpr int kInt = 0, kFloat = 1, kString = 2;
} // namespace

bool MemoryPrefStore::Commit(
    const std::map<std::string, std::optional<PlayerPrefs::Value>>& changed) {
    for (auto& [k, v] : changed) {
        if (v)
            data_[k] = *v;
        else
            data_.erase(k);
    }
    return true;
}

SqlitePrefStore::~SqlitePrefStore() {
    if (db_) sqlite3_close(Db(db_));
}

bool SqlitePrefStore::Open(const std::string& path, std::string* error) {
    path_ = path;
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        if (error) *error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 2000);
    // The schema check reads the file header: a damaged or foreign file fails here.
    bool ok = Exec(db, "PRAGMA journal_mode=WAL;", error) &&
              Exec(db, "PRAGMA synchronous=NORMAL;", error) &&
              Exec(db,
                   "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                   "type INTEGER NOT NULL, value);",
                   error);
    if (ok) {
        sqlite3_stmt* st = nullptr;
        ok = sqlite3_prepare_v2(db, "PRAGMA quick_check;", -1, &st, nullptr) == SQLITE_OK;
        if (ok && sqlite3_step(st) == SQLITE_ROW) {
            const char* r = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!r || std::string(r) != "ok") {
                ok = false;
                if (error) *error = r ? r : "integrity check failed";
            }
        } else if (ok) {
            ok = false;
            if (error) *error = sqlite3_errmsg(db);
        }
        sqlite3_finalize(st);
    }
    if (!ok) {
        sqlite3_close(db);
        return false;
    }
    db_ = db;
    return true;
}

PrefStore::Map SqlitePrefStore::Load() {
    Map out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(Db(db_), "SELECT key, type, value FROM prefs;", -1, &st, nullptr) !=
        SQLITE_OK)
        return out;
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string key = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        switch (sqlite3_column_int(st, 1)) {
        case kInt:
            out[key] = sqlite3_column_int(st, 2);
            break;
        case kFloat:
            out[key] = float(sqlite3_column_double(st, 2));
            break;
        case kString: {
            const unsigned char* t = sqlite3_column_text(st, 2);
            out[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
            break;
        }
        default:
            Log::Warning("ignoring preference '" + key + "' of unknown type");
        }
    }
    sqlite3_finalize(st);
    return out;
}

bool SqlitePrefStore::Commit(
    const std::map<std::string, std::optional<PlayerPrefs::Value>>& changed) {
    sqlite3* db = Db(db_);
    std::string error;
    if (!Exec(db, "BEGIN IMMEDIATE;", &error)) {
        Log::Error("preferences: " + error);
        return false;
    }
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* del = nullptr;
    bool ok =
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?, ?, ?);",
                           -1, &put, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "DELETE FROM prefs WHERE key = ?;", -1, &del, nullptr) == SQLITE_OK;
    for (auto it = changed.begin(); ok && it != changed.end(); ++it) {
        const auto& [key, value] = *it;
        sqlite3_stmt* st = value ? put : del;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.c_str(), int(key.size()), SQLITE_TRANSIENT);
        if (value) {
            if (auto* i = std::get_if<int>(&*value)) {
                sqlite3_bind_int(st, 2, kInt);
                sqlite3_bind_int(st, 3, *i);
            } else if (auto* f = std::get_if<float>(&*value)) {
                sqlite3_bind_int(st, 2, kFloat);
                sqlite3_bind_double(st, 3, double(*f));
            } else {
                const std::string& s = std::get<std::string>(*value);
                sqlite3_bind_int(st, 2, kString);
                sqlite3_bind_text(st, 3, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
            }
        }
        ok = sqlite3_step(st) == SQLITE_DONE;
    }
    if (!ok) error = sqlite3_errmsg(db);
    sqlite3_finalize(put);
    sqlite3_finalize(del);
    if (!ok) {
        Exec(db, "ROLLBACK;", nullptr);
        Log::Error("preferences: " + error);
        return false;
    }
    return Exec(db, "COMMIT;", &error) || (Log::Error("preferences: " + error), false);
}
