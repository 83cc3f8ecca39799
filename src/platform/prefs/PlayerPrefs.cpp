#include "platform/prefs/PlayerPrefs.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace {
struct State {
    std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
    PrefStore::Map values;
    std::map<std::string, std::optional<PlayerPrefs::Value>> dirty;
};
State& S() {
    static State s;
    return s;
}

template <class T> T Get(std::string_view key, const T& def) {
    auto& v = S().values;
    auto it = v.find(key);
    if (it == v.end()) return def;
    if (const T* p = std::get_if<T>(&it->second)) return *p;
    return def;
}

void Set(std::string_view key, PlayerPrefs::Value value) {
    // Writing the value a key already holds changes nothing and costs no
    // transaction (some screens write their state every frame).
    auto& values = S().values;
    if (auto it = values.find(key); it != values.end() && it->second == value) return;
    std::string k(key);
    values[k] = value;
    S().dirty[k] = std::move(value);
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
    if (s.dirty.empty()) return;
    if (!s.store->Commit(s.dirty))
        Log::Error("saving preferences failed; will retry next frame");
    else
        s.dirty.clear();
}

void PlayerPrefs::Flush() {
    CommitFrame();
}

bool PlayerPrefs::OpenFile(const std::string& path) {
    Close();
    auto& s = S();
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    auto store = std::make_unique<SqlitePrefStore>();
    std::string error;
    if (!store->Open(path, &error)) {
        Log::Error("Preference file " + path + " cannot be read (" + error +
                   "); starting with fresh preferences");
        store = std::make_unique<SqlitePrefStore>();
        if (std::filesystem::exists(path)) MoveAside(path);
        if (!store->Open(path, &error)) {
            Log::Error("Preference file " + path + " cannot be created (" + error +
                       "); preferences will not be saved");
            UseMemory();
            return false;
        }
    }
    s.values = store->Load();
    s.store = std::move(store);
    return true;
}

void PlayerPrefs::UseMemory() {
    Close();
    S().store = std::make_unique<MemoryPrefStore>();
    S().values.clear();
}

void PlayerPrefs::Close() {
    Flush();
    S().store = std::make_unique<MemoryPrefStore>();
    S().values.clear();
    S().dirty.clear();
}

std::string PlayerPrefs::StoragePath() {
    return S().store->Path();
}
