#include "platform/prefs/PlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/prefs/NodeStock.h"
#include "platform/prefs/PrefStore.h"
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <type_traits>

namespace {
using Opened = SqlitePrefStore::Opened;
constexpr double kFirstRetrySeconds = 1.0, kLongestRetrySeconds = 30.0;

struct State {
    // The store writes go to; null while a file cannot be written.
    std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    std::string path; // the file wanted; empty for the memory store
    PrefStore::Map values;
    PrefStore::Changes dirty;
    NodeStock<PrefStore::Map> valueNodes{16};
    NodeStock<PrefStore::Changes> changeNodes{16};
    std::string key;                           // the key being set, kept for its buffer
    std::set<std::string, std::less<>> warned; // keys read as another type
    // While saving fails, changes wait in `dirty` and are retried with backoff.
    bool failing = false;
    bool readAtOpen = true; // false: the file existed but could not be read
    double retryAt = 0.0, backoff = kFirstRetrySeconds;
};
State& S() {
    static State s;
    return s;
}

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// A stored value of another type, as `T` when it converts exactly ("5000"
// is 5000, 3.0 is 3, 42 is "42"); nullopt when it does not.
template <class T> std::optional<T> Converted(const PlayerPrefs::Value& v) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (const int* i = std::get_if<int>(&v)) return std::to_string(*i);
        char text[32];
        const auto r = std::to_chars(text, text + sizeof text, std::get<float>(v));
        return std::string(text, r.ptr);
    } else {
        double d = 0.0;
        if (const auto* text = std::get_if<std::string>(&v)) {
            const char* end = text->data() + text->size();
            const auto r = std::from_chars(text->data(), end, d);
            if (text->empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
        } else {
            d = std::holds_alternative<int>(v) ? double(std::get<int>(v))
                                               : double(std::get<float>(v));
        }
        if (!std::isfinite(d)) return std::nullopt;
        if constexpr (std::is_same_v<T, int>) {
            if (d != std::trunc(d) || d < -2147483648.0 || d > 2147483647.0) return std::nullopt;
            return int(d);
        } else {
            const float f = float(d);
            // An int must survive the trip; a decimal text reads as the nearest float.
            if (std::holds_alternative<int>(v) && double(f) != d) return std::nullopt;
            if (!std::isfinite(f)) return std::nullopt;
            return f;
        }
    }
}

template <class T> T Get(std::string_view key, const T& def) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    if (const T* p = std::get_if<T>(&it->second)) return *p;
    if (auto converted = Converted<T>(it->second)) return *converted;
    // Kept as it is (a newer game may have written it) until this game
    // writes the key; said once.
    if (S().warned.insert(std::string(key)).second)
        Log::Warning("Preference '" + std::string(key) +
                     "' holds a value of another type that does not convert; it is read as "
                     "absent and kept until the game writes it");
    return def;
}

void Set(std::string_view key, PlayerPrefs::Value value) {
    // Writing the value a key already holds changes nothing and costs no
    // transaction (some screens write their state every frame).
    auto& values = S().values;
    if (auto it = values.find(key); it != values.end() && it->second == value) return;
    State& s = S();
    if (!s.warned.empty())
        if (auto w = s.warned.find(key); w != s.warned.end()) s.warned.erase(w);
    s.key.assign(key);
    s.valueNodes.Put(values, s.key, value);
    s.changeNodes.Put(s.dirty, s.key, std::move(value));
}

// Moves a store file (and its journal files) aside, never deleting it.
void MoveAside(const std::string& path) {
    namespace fs = std::filesystem;
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string target = path + ".broken-" + std::to_string(stamp);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        Log::Error("could not move the preference file aside: " + ec.message());
        return;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ignore;
        if (fs::exists(path + suffix)) fs::rename(path + suffix, target + suffix, ignore);
    }
    Log::Info("The unreadable preference file was kept as " + target);
}

// Opens the wanted file for writing; a damaged one is moved aside and a fresh
// store started in its place.
std::unique_ptr<PrefStore> OpenWritable(const std::string& path, std::string* error) {
    auto store = std::make_unique<SqlitePrefStore>();
    Opened r = store->Open(path, error);
    if (r == Opened::Corrupt) {
        Log::Error("Preference file " + path + " cannot be read (" + *error +
                   "); starting with fresh preferences");
        MoveAside(path);
        store = std::make_unique<SqlitePrefStore>();
        r = store->Open(path, error);
    }
    if (r != Opened::Ok) return nullptr;
    return store;
}

void StartFailing(const std::string& error) {
    auto& s = S();
    if (!s.failing)
        Log::Error("Progress cannot be saved to " + s.path + " (" + error +
                   "); changes are kept and saved once it can be written");
    s.failing = true;
    s.store.reset();
    s.retryAt = Now() + s.backoff;
    s.backoff = std::min(s.backoff * 2.0, kLongestRetrySeconds);
}

// Reopens the file (when needed) and commits what waits; true once saved.
bool Retry() {
    auto& s = S();
    std::string error;
    if (!s.store) {
        auto store = OpenWritable(s.path, &error);
        if (!store) {
            StartFailing(error);
            return false;
        }
        // The file is the truth for keys it holds, with this run's changes
        // on top, unless it could not be read at all: then what it held
        // wins over what this run wrote without seeing it.
        PrefStore::Map file = store->Load();
        if (!s.readAtOpen)
            for (auto& [k, v] : file) s.dirty.erase(k);
        for (auto& [k, v] : s.dirty) {
            if (v)
                file[k] = *v;
            else
                file.erase(k);
        }
        s.values = std::move(file);
        s.readAtOpen = true;
        s.store = std::move(store);
    }
    if (!s.dirty.empty() && !s.store->Commit(s.dirty, &error)) {
        StartFailing(error);
        return false;
    }
    s.changeNodes.Clear(s.dirty);
    if (s.failing) Log::Info("Progress is saved again to " + s.path);
    s.failing = false;
    s.backoff = kFirstRetrySeconds;
    return true;
}
} // namespace

int PlayerPrefs::GetInt(std::string_view key, int def) {
    return Get<int>(key, def);
}
float PlayerPrefs::GetFloat(std::string_view key, float def) {
    return Get<float>(key, def);
}
std::string PlayerPrefs::GetString(std::string_view key, const std::string& def) {
    return Get<std::string>(key, def);
}
void PlayerPrefs::SetInt(std::string_view key, int v) {
    Set(key, v);
}
void PlayerPrefs::SetFloat(std::string_view key, float v) {
    Set(key, v);
}
void PlayerPrefs::SetString(std::string_view key, const std::string& v) {
    Set(key, v);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return S().values.find(key) != S().values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto it = S().values.find(key);
    if (it == S().values.end()) return;
    S().dirty[it->first] = std::nullopt;
    S().values.erase(it);
}

void PlayerPrefs::DeleteAll() {
    for (auto& [k, v] : S().values) S().dirty[k] = std::nullopt;
    S().values.clear();
}

const std::map<std::string, PlayerPrefs::Value, std::less<>>& PlayerPrefs::All() {
    return S().values;
}

void PlayerPrefs::CommitFrame() {
    auto& s = S();
    if (s.failing ? Now() < s.retryAt : s.dirty.empty()) return;
    Retry();
}

void PlayerPrefs::Flush() {
    // Pause, focus loss and quit try at once, whatever the backoff says.
    if (S().failing || !S().dirty.empty()) Retry();
}

bool PlayerPrefs::SaveFailing() {
    return S().failing;
}

bool PlayerPrefs::OpenFile(const std::string& path) {
    Close();
    // A write past the file-size limit is an ordinary write error, not the
    // end of the game.
    std::signal(SIGXFSZ, SIG_IGN);
    auto& s = S();
    s.path = path;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string error;
    if (auto store = OpenWritable(path, &error)) {
        s.values = store->Load();
        s.store = std::move(store);
        return true;
    }
    // Not writable (a full disk, a read-only folder): show what it holds.
    s.readAtOpen = !std::filesystem::exists(path, ec);
    SqlitePrefStore reader;
    std::string readError;
    if (!s.readAtOpen && reader.OpenReadOnly(path, &readError) == Opened::Ok) {
        s.values = reader.Load();
        s.readAtOpen = true;
    }
    StartFailing(error);
    return false;
}

void PlayerPrefs::UseMemory() {
    Close();
}

void PlayerPrefs::Close() {
    Flush();
    auto& s = S();
    if (!s.dirty.empty())
        Log::Error(std::to_string(s.dirty.size()) + " preference changes could not be saved");
    s = State();
}

std::string PlayerPrefs::StoragePath() {
    return S().path;
}
