#include "fuzz/FuzzTargets.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/navigation/NavMeshCacheFile.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/services/Application.h"
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
// Three squares 100 m apart, one with a building: a surface of three tiles.
NavMeshSource Squares() {
    NavMeshSource src;
    for (float x : {0.f, 100.f, 200.f}) src.AddQuad(x, 0, x + 20, 20, 0.f);
    src.excluded.push_back({{8, -1, 8}, {12, 5, 12}});
    return src;
}
} // namespace

namespace Fuzz {
int NavCache(const uint8_t* data, size_t size) {
    Log::SetQuiet(true);
    static const std::string dir = (std::filesystem::temp_directory_path() /
                                    ("busgame-fuzz-navcache-" + std::to_string(getpid())))
                                       .string();
    const std::string saved = Application::persistentDataPath;
    Application::persistentDataPath = dir;
    static const NavMeshSource src = Squares();
    const uint64_t key = NavMeshBakeCache::Key(src, {});
    // The first byte picks what the rest is: the whole file, or a payload
    // sealed with a sound header, so that the payload's own checks are tried.
    std::vector<unsigned char> file;
    if (size > 0 && data[0] & 1)
        file = NavMeshCacheFile::Seal(key, {data + 1, size - 1});
    else if (size > 0)
        file.assign(data + 1, data + size);
    std::filesystem::create_directories(dir + "/navcache");
    std::ofstream(NavMeshBakeCache::FileOf(key), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    NavMeshBakeCache::ClearMemory();

    // Whatever the file held, the surface comes out and answers queries.
    auto bake = NavMeshBake::Bake(src);
    NavMeshSurface surface;
    if (surface.Adopt(*bake)) {
        Vector3 at;
        for (Vector3 p : {Vector3(5, 0, 5), Vector3(150, 0, 10), Vector3(1e5f, 0, -1e5f)})
            for (float r : {1.f, 50.f, 1.5e6f}) (void)surface.SamplePosition(p, r, &at);
    }
    NavMeshBakeCache::ClearMemory();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    Application::persistentDataPath = saved;
    return 0;
}
} // namespace Fuzz
