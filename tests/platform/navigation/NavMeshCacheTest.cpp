#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/navigation/NavMeshCacheFile.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/services/Application.h"
#include "support/TestEngine.h"
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <iterator>

namespace {
// Three squares 100 m apart: three tiles of the surface.
NavMeshSource ThreeSquares() {
    NavMeshSource src;
    for (float x : {0.f, 100.f, 200.f}) src.AddQuad(x, 0, x + 20, 20, 0.f);
    return src;
}

using Bytes = std::vector<unsigned char>;
Bytes Read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(f)), {});
}
void Write(const std::string& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}
template <class T> void PutAt(Bytes& b, size_t at, T v) {
    std::memcpy(b.data() + at, &v, sizeof v);
}
template <class T> T GetAt(const Bytes& b, size_t at) {
    T v;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// Where things are in the file: the header, the mesh parameters, the first
// tile (its size, then the library's tile header of 25 four-byte fields).
constexpr size_t kFormatAt = 4, kPayloadSizeAt = 8, kChecksumAt = 16, kKeyAt = 24;
constexpr size_t kTileWidthAt = 44, kMaxTilesAt = 52, kTileCountAt = 60, kFirstTileSizeAt = 64;
constexpr size_t kFirstTile = 68, kTileXAt = 8, kVertCountAt = 28, kTileHeaderSize = 100;
constexpr size_t kPolyVertCountAt = 30;

// A damaged payload made consistent with its header again, so that only the
// checks on what the payload says can catch it.
void Reseal(Bytes& b) {
    const std::span<const unsigned char> payload(b.data() + 32, b.size() - 32);
    PutAt(b, kPayloadSizeAt, uint64_t(payload.size()));
    PutAt(b, kChecksumAt, NavMeshCacheFile::Checksum(payload));
}
size_t SecondTile(const Bytes& b) {
    return kFirstTile + GetAt<uint32_t>(b, kFirstTileSizeAt) + 4;
}

struct DataFolder {
    // Of this process alone: runs of the suite may overlap on one machine.
    std::string dir = testing::TempDir() + "navcache_damage_" + std::to_string(getpid());
    std::string saved = Application::persistentDataPath;
    DataFolder() {
        std::filesystem::remove_all(dir);
        Application::persistentDataPath = dir;
        NavMeshBakeCache::ClearMemory();
    }
    ~DataFolder() {
        Application::persistentDataPath = saved;
        NavMeshBakeCache::ClearMemory();
        std::filesystem::remove_all(dir);
    }
};
} // namespace

// A cache file may have been cut short, flipped or hand-edited: whatever its
// state, the game starts. A file that fails any check is dropped with one log
// line, baked again and written whole; a sound one is used without a line.
TEST(NavMeshCache, DamagedFilesAreBakedAgainWithOneLogLine) {
    DataFolder folder;
    const NavMeshSource src = ThreeSquares();
    auto first = NavMeshBake::Bake(src);
    ASSERT_TRUE(first->ok());
    ASSERT_EQ(first->tileCount(), 3);
    const std::string file = NavMeshBakeCache::FileOf(NavMeshBakeCache::Key(src, {}));
    const Bytes good = Read(file);
    ASSERT_GT(good.size(), kFirstTile + kTileHeaderSize);
    const size_t polys =
        kFirstTile + kTileHeaderSize + 12 * size_t(GetAt<int>(good, kFirstTile + kVertCountAt));

    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        int lines; // 0: the file is used as it is
    };
    const Case cases[] = {
        {"untouched", [](Bytes&) {}, 0},
        {"empty", [](Bytes& b) { b.clear(); }, 1},
        {"cut in the header", [](Bytes& b) { b.resize(20); }, 1},
        {"cut in a tile", [](Bytes& b) { b.resize(b.size() - 100); }, 1},
        {"cut in a tile, resealed", [](Bytes& b) { b.resize(b.size() - 100), Reseal(b); }, 1},
        {"stray bytes, resealed", [](Bytes& b) { b.resize(b.size() + 8), Reseal(b); }, 1},
        {"magic flipped", [](Bytes& b) { b[2] ^= 0x10; }, 1},
        {"payload size flipped", [](Bytes& b) { b[kPayloadSizeAt + 3] ^= 1; }, 1},
        {"checksum flipped", [](Bytes& b) { b[kChecksumAt] ^= 1; }, 1},
        {"payload byte flipped", [](Bytes& b) { b[b.size() / 2] ^= 0x40; }, 1},
        {"older format", [](Bytes& b) { PutAt(b, kFormatAt, uint32_t(1)); }, 1},
        {"other inputs", [](Bytes& b) { b[kKeyAt] ^= 1; }, 1},
        {"tile count 5000", [](Bytes& b) { PutAt(b, kTileCountAt, 5000u), Reseal(b); }, 1},
        {"tile count 2^30", [](Bytes& b) { PutAt(b, kTileCountAt, 1u << 30), Reseal(b); }, 1},
        {"tile count 1", [](Bytes& b) { PutAt(b, kTileCountAt, 1u), Reseal(b); }, 1},
        {"maxTiles 2^30", [](Bytes& b) { PutAt(b, kMaxTilesAt, 1 << 30), Reseal(b); }, 1},
        {"maxTiles 0", [](Bytes& b) { PutAt(b, kMaxTilesAt, 0), Reseal(b); }, 1},
        {"tile width 1e-30", [](Bytes& b) { PutAt(b, kTileWidthAt, 1e-30f), Reseal(b); }, 1},
        {"vertCount huge",
         [](Bytes& b) { PutAt(b, kFirstTile + kVertCountAt, 0x7fffffff), Reseal(b); }, 1},
        {"vertCount one more",
         [](Bytes& b) {
             PutAt(b, kFirstTile + kVertCountAt, GetAt<int>(b, kFirstTile + kVertCountAt) + 1);
             Reseal(b);
         },
         1},
        {"a polygon of 255 vertices",
         [polys](Bytes& b) { b[polys + kPolyVertCountAt] = 255, Reseal(b); }, 1},
        {"a polygon vertex out of range",
         [polys](Bytes& b) { PutAt(b, polys + 4, uint16_t(60000)), Reseal(b); }, 1},
        {"two tiles in one place", // passes every count; the library refuses it
         [](Bytes& b) {
             const size_t second = SecondTile(b);
             std::memcpy(b.data() + second + kTileXAt, b.data() + kFirstTile + kTileXAt, 8);
             Reseal(b);
         },
         1},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        Write(file, bytes);
        NavMeshBakeCache::ClearMemory();
        Log::StartCapture();
        auto bake = NavMeshBake::Bake(src);
        const std::vector<std::string> lines = Log::Captured();
        Log::StopCapture();
        ASSERT_TRUE(bake->ok()) << c.name;
        EXPECT_EQ(bake->vertices(), first->vertices()) << c.name;
        ASSERT_EQ(int(lines.size()), c.lines) << c.name;
        if (c.lines) {
            EXPECT_NE(lines[0].find("Walkable surface cache " + file), std::string::npos)
                << c.name << ": " << lines[0];
        }
        EXPECT_EQ(Read(file), good) << c.name << ": the new bake is written whole";
        EXPECT_FALSE(std::filesystem::exists(file + ".part")) << c.name;
    }
}

// A search radius far larger than the surface (a random-point lookup over a
// corrupted extent) is cut to the surface's own box: it ends at once and
// finds the nearest walkable point.
TEST(NavMeshCache, HugeSearchRadiiFindTheNearestPoint) {
    TestEngine t;
    auto& surface = t.scene().GetOrAddSystem<NavMeshSurface>();
    ASSERT_TRUE(surface.Build(ThreeSquares()));
    Vector3 at;
    ASSERT_TRUE(surface.SamplePosition({1e5f, 0, 1e5f}, 1.5e6f, &at));
    EXPECT_NEAR(at.x, 220.f, 1.f);
    EXPECT_NEAR(at.z, 20.f, 1.f);
    EXPECT_TRUE(surface.SamplePosition({110, 0, 10}, 3e38f, &at));
    EXPECT_NEAR(at.x, 110.f, 0.01f);
    EXPECT_FALSE(surface.SamplePosition({1e5f, 0, 1e5f}, 1e3f, &at));
}
