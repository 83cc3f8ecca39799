/*
 * Looks surfaces up by hash, first in a process-wide map and then on disk, and puts new ones in
 * both. Find answers from the map or has Load read and decode the file, then keeps the result;
 * Store writes the file and fills the map. A file that cannot be used goes through Drop, which
 * clears both places. One mutex guards the map alone, so hashing, disk work and decoding run
 * without it.
 */
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshCacheFile.h"
#include "platform/services/Application.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace {
// Not recursive, so Drop, which takes it, must not be called by code that holds it; Find lets go
// of it before Load for this reason.
std::mutex lock;
std::map<uint64_t, std::shared_ptr<const NavMeshTiles>>& Kept() {
    static std::map<uint64_t, std::shared_ptr<const NavMeshTiles>> kept;
    return kept;
}

struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's raw bytes, so it suits only types without padding; Key passes the
    // settings field by field.
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
};

std::string Folder() {
    if (Application::persistentDataPath.empty()) return {};
    return Application::persistentDataPath + "/navcache";
}

// A file that fails any check is dropped with one log line; the caller bakes
// again and the new bake replaces it.
std::shared_ptr<const NavMeshTiles> Load(uint64_t key, const NavMeshBuildSettings& settings) {
    const std::string path = NavMeshBakeCache::FileOf(key);
    if (path.empty()) return nullptr;
    namespace fs = std::filesystem;
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) return nullptr; // not baked yet
    std::string why;
    std::shared_ptr<const NavMeshTiles> tiles;
    // The size is tested before the buffer is allocated, so an oversized file costs no memory.
    if (size > NavMeshCacheFile::kHeaderSize + NavMeshCacheFile::kLargestPayload) {
        why = "too large";
    } else {
        std::vector<unsigned char> bytes(size);
        std::ifstream in(path, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
            why = "unreadable";
        else
            tiles = NavMeshCacheFile::Decode(bytes, key, settings, &why);
    }
    if (!tiles) NavMeshBakeCache::Drop(key, why);
    return tiles;
}

// Written to a temporary file and renamed, so a crash never leaves half a file.
void Save(uint64_t key, const NavMeshTiles& t) {
    const std::string path = NavMeshBakeCache::FileOf(key);
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(Folder(), ec);
    const std::string temp = path + ".part";
    const std::vector<unsigned char> bytes = NavMeshCacheFile::Encode(key, t);
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out)
            out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Covers a failed open as well as a failed write. The stream is closed first because some
        // platforms refuse to delete an open file.
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
}
} // namespace

std::string NavMeshBakeCache::FileOf(uint64_t key) {
    const std::string folder = Folder();
    if (folder.empty()) return {};
    char name[32];
    // Sixteen zero-padded hex digits: key 42 gives /000000000000002a.bin, 21 characters, which
    // fits the buffer.
    std::snprintf(name, sizeof name, "/%016llx.bin", static_cast<unsigned long long>(key));
    return folder + name;
}

void NavMeshBakeCache::Drop(uint64_t key, const std::string& why) {
    const std::string path = FileOf(key);
    Log::Warning("Walkable surface cache " + path + " is " + why +
                 "; it is dropped and baked again");
    std::error_code ec;
    std::filesystem::remove(path, ec);
    std::lock_guard<std::mutex> g(lock);
    Kept().erase(key);
}

uint64_t NavMeshBakeCache::Key(const NavMeshSource& source, const NavMeshBuildSettings& s) {
    Hash h;
    h.Value(NavMeshCacheFile::kFormat);
    // Each array is preceded by its length, so values cannot move from the end of one array to the
    // start of the next and give the same byte stream.
    h.Value(source.vertices.size());
    h.Bytes(source.vertices.data(), source.vertices.size() * sizeof(Vector3));
    h.Value(source.triangles.size());
    h.Bytes(source.triangles.data(), source.triangles.size() * sizeof(int));
    h.Value(source.excluded.size());
    for (const auto& b : source.excluded) h.Value(b.min), h.Value(b.max);
    h.Value(s.cellSize), h.Value(s.cellHeight), h.Value(s.agentRadius), h.Value(s.agentHeight);
    h.Value(s.agentClimb), h.Value(s.maxSlope), h.Value(s.tileSize);
    return h.h;
}

std::shared_ptr<const NavMeshTiles> NavMeshBakeCache::Find(uint64_t key,
                                                           const NavMeshBuildSettings& settings) {
    {
        std::lock_guard<std::mutex> g(lock);
        auto it = Kept().find(key);
        if (it != Kept().end()) return it->second;
    }
    // Two threads that miss together may both read the file; the later one replaces the entry, and
    // pointers already handed out stay valid through shared ownership.
    auto loaded = Load(key, settings);
    if (loaded) {
        std::lock_guard<std::mutex> g(lock);
        Kept()[key] = loaded;
    }
    return loaded;
}

void NavMeshBakeCache::Store(uint64_t key, std::shared_ptr<const NavMeshTiles> tiles) {
    if (!tiles) return;
    // Saved before the move empties `tiles`. A failed write is silent, and the surface is still
    // kept in memory.
    Save(key, *tiles);
    std::lock_guard<std::mutex> g(lock);
    Kept()[key] = std::move(tiles);
}

void NavMeshBakeCache::ClearMemory() {
    std::lock_guard<std::mutex> g(lock);
    Kept().clear();
}
