#pragma once
#include "platform/prefs/NodeStock.h"
#include "platform/prefs/PlayerPrefs.h"
#include <map>
#include <optional>
#include <string>

// Where preferences live between runs. Engine-internal.
class PrefStore {
public:
    using Map = std::map<std::string, PlayerPrefs::Value, std::less<>>;
    using Changes = std::map<std::string, std::optional<PlayerPrefs::Value>>;
    virtual ~PrefStore() = default;
    virtual Map Load() = 0;
    // Writes `changed` (nullopt: deleted) atomically; on failure nothing is
    // written and *error says why.
    virtual bool Commit(const Changes& changed, std::string* error) = 0;
    virtual std::string Path() const = 0;
};

class MemoryPrefStore : public PrefStore {
public:
    Map Load() override { return data_; }
    bool Commit(const Changes& changed, std::string* error) override;
    std::string Path() const override { return ""; }

private:
    Map data_;
    NodeStock<Map> nodes_{16};
};

// SQLite file, WAL journal, one table.
class SqlitePrefStore : public PrefStore {
public:
    enum class Opened {
        Ok,
        Corrupt,    // not a database, or a damaged one: only this is moved aside
        Unavailable // anything else (a full disk, a read-only folder, an I/O error)
    };
    ~SqlitePrefStore() override;
    // Opens for reading and writing, creating the file when missing.
    Opened Open(const std::string& path, std::string* error);
    // Opens an existing file for reading only (Commit then fails).
    Opened OpenReadOnly(const std::string& path, std::string* error);
    Map Load() override;
    bool Commit(const Changes& changed, std::string* error) override;
    std::string Path() const override { return path_; }

private:
    Opened OpenWith(const std::string& path, int flags, std::string* error);
    void* db_ = nullptr; // sqlite3*, kept out of this header
    std::string path_;
    int newerVersion_ = 0; // store version of a newer game, until it is copied aside
};
