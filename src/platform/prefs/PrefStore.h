#pragma once
#include "platform/prefs/PlayerPrefs.h"
#include <map>
#include <optional>
#include <string>

// Where preferences live between runs. Engine-internal.
class PrefStore {
public:
    using Map = std::map<std::string, PlayerPrefs::Value, std::less<>>;
    virtual ~PrefStore() = default;
    virtual Map Load() = 0;
    // Writes `changed` (nullopt: deleted) atomically.
    virtual bool
    Commit(const std::map<std::string, std::optional<PlayerPrefs::Value>>& changed) = 0;
    virtual std::string Path() const = 0;
};

class MemoryPrefStore : public PrefStore {
public:
    Map Load() override { return data_; }
    bool Commit(const std::map<std::string, std::optional<PlayerPrefs::Value>>& changed) override;
    std::string Path() const override { return ""; }

private:
    Map data_;
};

// SQLite file, WAL journal, one table. Open() fails on a file that is not a
// readable store.
class SqlitePrefStore : public PrefStore {
public:
    ~SqlitePrefStore() override;
    bool Open(const std::string& path, std::string* error);
    Map Load() override;
    bool Commit(const std::map<std::string, std::optional<PlayerPrefs::Value>>& changed) override;
    std::string Path() const override { return path_; }

private:
    void* db_ = nullptr; // sqlite3*, kept out of this header
    std::string path_;
};
