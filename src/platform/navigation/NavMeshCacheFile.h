#pragma once
// Engine-internal: the bytes of a walkable-surface cache file. A header
// (magic, format, payload size, payload checksum, hash of the inputs the
// surface was baked from) and a payload of mesh parameters and tiles. The
// file lives in the player's data folder, where anything may have happened
// to it, so decoding checks every count, size and index the navigation
// library would otherwise trust before any of it reaches the library.
#include "platform/navigation/NavMeshBakeCache.h"
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace NavMeshCacheFile {
inline constexpr uint32_t kFormat = 2; // raise when the bake or the layout changes
inline constexpr size_t kHeaderSize = 4 + 4 + 8 + 8 + 8;
inline constexpr size_t kLargestPayload = size_t(256) << 20;

uint64_t Checksum(std::span<const unsigned char> bytes);
std::vector<unsigned char> Encode(uint64_t key, const NavMeshTiles& tiles);
// A file around `payload`: the header with its size, checksum and `key`.
std::vector<unsigned char> Seal(uint64_t key, std::span<const unsigned char> payload);
// The surface in `file`, baked from inputs hashing to `key` with `settings`;
// null with *why set (a few words) when any check fails.
std::shared_ptr<const NavMeshTiles> Decode(std::span<const unsigned char> file, uint64_t key,
                                           const NavMeshBuildSettings& settings, std::string* why);
// The mesh parameters and every tile checked against what the library will
// read, as Decode does after taking the payload apart.
bool CheckTiles(const NavMeshTiles& tiles, const NavMeshBuildSettings& settings, std::string* why);
} // namespace NavMeshCacheFile
