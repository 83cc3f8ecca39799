#pragma once
// Engine-internal: finished walkable surfaces kept by the hash of what they
// were baked from (geometry and settings), in memory for the process and as
// files in the data folder's "navcache" directory for later launches, so a
// map is baked once and a changed map is baked again.
#include "platform/navigation/NavMeshSource.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct NavMeshTiles {
    float origin[3] = {0, 0, 0};
    float tileWidth = 0.f, tileHeight = 0.f;
    int maxTiles = 0, maxPolys = 0;
    std::vector<std::vector<unsigned char>> tiles; // the library's tile data, in tile order
};

namespace NavMeshBakeCache {
uint64_t Key(const NavMeshSource& source, const NavMeshBuildSettings& settings);
// The surface stored under `key` (baked with `settings`), or null. A file
// that fails its checks is dropped (Drop). Thread-safe.
std::shared_ptr<const NavMeshTiles> Find(uint64_t key, const NavMeshBuildSettings& settings);
// Forgets the surface under `key` and deletes its file, with one log line
// saying `why` (as in "is `why`").
void Drop(uint64_t key, const std::string& why);
// The file of `key` in the data folder; empty without a data folder.
std::string FileOf(uint64_t key);
// Keeps `tiles` under `key`, and writes its file when a data folder is set.
void Store(uint64_t key, std::shared_ptr<const NavMeshTiles> tiles);
// Forgets what is kept in memory (files stay).
void ClearMemory();
} // namespace NavMeshBakeCache
