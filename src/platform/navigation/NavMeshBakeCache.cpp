/*
 * Keeps baked tiles in a process-wide map backed by one file per key. Find tries the map, then the
 * disk, and puts what it loads into the map; Store writes the file and then the map. The mutex
 * covers the map alone, so slow file work does not hold up other threads. Load and Save must agree
 * field by field, since the file is raw values with no names or tags.
 */
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/core/Log.h"
#include "platform/services/Application.h"
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

namespace {
constexpr char kMagic[4] = {'B', 'N', 'A', 'V'};
// It goes into both the hash and the file header, so raising it changes the file names and older
// files are no longer looked up.
constexpr uint32_t kFormat = 1; // raise when the bake or the file changes

std::mutex lock;
// Entries are shared and const: a caller may go on using its tiles after ClearMemory or a
// replacement under the same key.
std::map<uint64_t, std::shared_ptr<const NavMeshTiles>>& Kept() {
    static std::map<uint64_t, std::shared_ptr<const NavMeshTiles>> kept;
    return kept;
}

// Folds bytes in one at a time, XOR then multiply with 64-bit wraparound, so the result depends on
// their order as well as their values.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the object's raw bytes. Pass types without padding, whose contents would be
    // arbitrary; note that 0.0f and -0.0f hash differently.
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
};

// An empty result means there is no disk cache; Load and Save both test for it before using
// FileOf.
std::string Folder() {
    if (Application::persistentDataPath.empty()) return {};
    return Application::persistentDataPath + "/navcache";
}
// The key becomes 16 hex digits with leading zeros: 255 gives /00000000000000ff.bin, 21 characters
// and well within the buffer.
std::string FileOf(uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "/%016llx.bin", static_cast<unsigned long long>(key));
    return Folder() + name;
}

// Writes sizeof(v) bytes in the machine's own byte order. Get must be called with a type of the
// same size; arrays such as origin go through whole.
template <class T> void Put(std::ofstream& out, const T& v) {
    out.write(reinterpret_cast<const char*>(&v), sizeof v);
}
template <class T> bool Get(std::ifstream& in, T& v) {
    return bool(in.read(reinterpret_cast<char*>(&v), sizeof v));
}

std::shared_ptr<const NavMeshTiles> Load(uint64_t key) {
    const std::string folder = Folder();
    if (folder.empty()) return nullptr;
    // A file that does not exist is an ordinary miss and is not logged.
    std::ifstream in(FileOf(key), std::ios::binary);
    if (!in) return nullptr;
    char magic[4];
    uint32_t format = 0, count = 0;
    uint64_t stored = 0;
    auto t = std::make_shared<NavMeshTiles>();
    // Reads in the order Save writes and stops at the first mismatch. The stored key rejects a
    // file that sits under another key's name, and the limit on count keeps a damaged header from
    // causing a huge resize.
    if (!in.read(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !Get(in, format) ||
        format != kFormat || !Get(in, stored) || stored != key || !Get(in, t->origin) ||
        !Get(in, t->tileWidth) || !Get(in, t->tileHeight) || !Get(in, t->maxTiles) ||
        !Get(in, t->maxPolys) || !Get(in, count) || count > 1u << 16) {
        Log::Warning("Walkable surface cache " + FileOf(key) + " is unreadable; baking again");
        return nullptr;
    }
    t->tiles.resize(count);
    for (auto& tile : t->tiles) {
        uint32_t size = 0;
        // Checked before the resize, so a damaged length cannot ask for more than 64 MiB for one
        // tile.
        if (!Get(in, size) || size > 64u << 20) return nullptr;
        tile.resize(size);
        if (!in.read(reinterpret_cast<char*>(tile.data()), std::streamsize(size))) {
            Log::Warning("Walkable surface cache " + FileOf(key) + " is cut short; baking again");
            return nullptr;
        }
    }
    return t;
}

// Written to a temporary file and renamed, so a crash never leaves half a file.
void Save(uint64_t key, const NavMeshTiles& t) {
    const std::string folder = Folder();
    if (folder.empty()) return;
    std::error_code ec;
    // The error_code forms do not throw. If the folder cannot be made, opening the temporary file
    // fails and Save gives up quietly.
    std::filesystem::create_directories(folder, ec);
    const std::string path = FileOf(key), temp = path + ".part";
    {
        // The stream lives in its own block so that it is flushed and closed before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out.write(kMagic, 4);
        Put(out, kFormat);
        Put(out, key);
        Put(out, t.origin);
        Put(out, t.tileWidth);
        Put(out, t.tileHeight);
        Put(out, t.maxTiles);
        Put(out, t.maxPolys);
        Put(out, uint32_t(t.tiles.size()));
        for (const auto& tile : t.tiles) {
            Put(out, uint32_t(tile.size()));
            out.write(reinterpret_cast<const char*>(tile.data()), std::streamsize(tile.size()));
        }
        if (!out) {
            // Closed first because Windows does not delete a file that is open.
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) std::filesystem::remove(temp, ec);
}
} // namespace

// Each array is preceded by its length, so values moved from one array to the next change the
// hashed stream. Geometry is compared by exact bits and order: the same triangles listed
// differently get another key. A new setting that affects the bake must be added here, or old
// surfaces would be returned for it.
uint64_t NavMeshBakeCache::Key(const NavMeshSource& source, const NavMeshBuildSettings& s) {
    Hash h;
    h.Value(kFormat);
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

std::shared_ptr<const NavMeshTiles> NavMeshBakeCache::Find(uint64_t key) {
    {
        std::lock_guard<std::mutex> g(lock);
        auto it = Kept().find(key);
        if (it != Kept().end()) return it->second;
    }
    // Read without the lock, so two threads may load the same file at once; the later one replaces
    // an equal entry.
    auto loaded = Load(key);
    if (loaded) {
        std::lock_guard<std::mutex> g(lock);
        Kept()[key] = loaded;
    }
    return loaded;
}

void NavMeshBakeCache::Store(uint64_t key, std::shared_ptr<const NavMeshTiles> tiles) {
    if (!tiles) return;
    // Comes before the map update because the pointer is moved away there.
    Save(key, *tiles);
    std::lock_guard<std::mutex> g(lock);
    Kept()[key] = std::move(tiles);
}

void NavMeshBakeCache::ClearMemory() {
    std::lock_guard<std::mutex> g(lock);
    Kept().clear();
}
