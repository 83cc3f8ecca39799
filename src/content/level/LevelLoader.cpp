/*
 * Turns level files into checked Map and Level values, or into one error message. LoadMap and
 * LoadLevel fetch the text and pass it to ParseMap and ParseLevel, which share Parse. The readers
 * walk the JSON from the top and hand each value's path down; the first value that does not fit
 * throws Bad, which Parse turns into nullopt, so a caller gets a whole result or none. Within a
 * map the extent is read first, then the roads, then the junctions, because each is checked
 * against what came before.
 */
#include "content/level/LevelData.h"
#include "content/level/LevelFields.h"
#include "content/level/MapNetwork.h"
#include "platform/core/Log.h"
#include "platform/services/InstallLayout.h"
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace LevelData {
namespace {
using nlohmann::json;
using namespace LevelFields;

// Ids name scene objects and appear in object paths ("SignalPosts/j1/r3").
std::string Id(const json& j, const std::string& path) {
    // The slash is refused because it separates the parts of an object path; an id holding one
    // would read as two levels.
    std::string id = String(j, path);
    if (id.empty() || id.size() > kMaxIdLength || id.find('/') != std::string::npos)
        throw Bad{path, "must be 1 to " + std::to_string(kMaxIdLength) + " characters without '/'"};
    return id;
}

// Positions inside the map's extent, centred on the origin.
struct Bounds {
    // These defaults reach 4000 m to each side of the origin. ReadLevel uses them, having no map
    // to take an extent from, while ReadMap replaces both.
    float halfX = kMaxExtent * 0.5f, halfZ = kMaxExtent * 0.5f;
    Vector3 Point(const json& j, const std::string& path) const {
        return LevelFields::Point(j, path, halfX, halfZ);
    }
    Pose ReadPose(const json& j, const std::string& path) const {
        return {Point(Need(j, "position", path), path + ".position"),
                NumberOr(j, "heading", 0.f, -360.f, 360.f, path)};
    }
    // A rectangle on the ground that lies wholly inside the extent.
    void Footprint(Vector3 centre, Vector2 size, const std::string& path) const {
        // Point has checked only the centre, so the half size is added here. With an extent of
        // 1000 m, a 20 m wide block centred at x = 495 would reach 505, past the limit of 500, and
        // is refused.
        if (std::abs(centre.x) + size.x * 0.5f > halfX ||
            std::abs(centre.z) + size.y * 0.5f > halfZ)
            throw Bad{path, "reaches outside the map's extent"};
    }
};

// A stop is a pose with a passenger count in the same JSON object; the count may be 0 to 20, and
// is 3 when left out.
Stop ReadStop(const Bounds& b, const json& j, const std::string& path) {
    return {b.ReadPose(j, path), IntOr(j, "passengers", 3, 0, 20, path)};
}

// `ids` is shared by all roads of the map: it catches a repeated id here and afterwards tells
// ReadJunction which names exist.
Road ReadRoad(const Bounds& b, const json& r, const std::string& p, std::set<std::string>& ids) {
    Road road;
    road.id = Id(Need(r, "id", p), p + ".id");
    if (!ids.insert(road.id).second) throw Bad{p + ".id", "repeats '" + road.id + "'"};
    road.points = List<Vector3>(
        r, "points", p, [&](const json& q, const std::string& qp) { return b.Point(q, qp); }, true,
        kMaxRoadPoints);
    // A required list may still be empty. The network checks take the first and the last point of
    // each road, so an empty list must not get past this line.
    if (road.points.size() < 2) throw Bad{p + ".points", "needs at least two points"};
    road.width = NumberOr(r, "width", 10.f, 1.f, kMaxRoadWidth, p);
    road.lanesPerDirection = IntOr(r, "lanes", 1, 1, 4, p);
    if (r.contains("oneWay")) {
        if (!r["oneWay"].is_boolean()) throw Bad{p + ".oneWay", "must be true or false"};
        road.oneWay = r["oneWay"].get<bool>();
    }
    return road;
}

// `roadIds` must already hold every road of the map, or a phase naming a road not yet read would
// be refused.
Junction ReadJunction(const Bounds& b, const json& r, const std::string& p,
                      const std::set<std::string>& roadIds) {
    Junction jn;
    jn.id = Id(Need(r, "id", p), p + ".id");
    jn.position = b.Point(Need(r, "position", p), p + ".position");
    jn.phaseSeconds = NumberOr(r, "phaseSeconds", 12.f, 1.f, 600.f, p);
    jn.phases = List<std::vector<std::string>>(
        r, "phases", p,
        [&](const json& phase, const std::string& pp) {
            // A phase is itself a list, so its entries get paths such as
            // "junctions[2].phases[0][1]", and both list lengths are capped.
            return ListAt<std::string>(
                phase, pp,
                [&](const json& id, const std::string& ip) {
                    std::string road = String(id, ip);
                    if (!roadIds.count(road)) throw Bad{ip, "names no road: '" + road + "'"};
                    return road;
                },
                kMaxPhaseRoads);
        },
        false, kMaxPhases);
    return jn;
}

// Reads the parts in dependency order and then checks the map as a whole. Only the roads are
// required; other lists may be missing and come out empty.
Map ReadMap(const json& j, Traffic traffic) {
    Map m;
    m.name = j.contains("name") ? String(j["name"], "name") : "";
    if (j.contains("extent")) m.extent = Size(j["extent"], "extent", kMaxExtent, kMaxExtent);
    // Taken after the extent is known, since every position below is measured against it: an
    // extent of 1000 by 600 allows x to 500 and z to 300 either way.
    const Bounds b{m.extent.x * 0.5f, m.extent.y * 0.5f};
    std::set<std::string> roadIds;
    m.roads = List<Road>(
        j, "roads", "",
        [&](const json& r, const std::string& p) { return ReadRoad(b, r, p, roadIds); }, true);
    m.junctions = List<Junction>(j, "junctions", "", [&](const json& r, const std::string& p) {
        return ReadJunction(b, r, p, roadIds);
    });
    m.blocks = List<Block>(j, "blocks", "", [&](const json& r, const std::string& p) {
        Block k{b.Point(Need(r, "centre", p), p + ".centre"),
                Size(Need(r, "size", p), p + ".size", m.extent.x, m.extent.y),
                NumberOr(r, "height", 10.f, 0.1f, kMaxHeight, p)};
        b.Footprint(k.centre, k.size, p);
        return k;
    });
    m.walkable = List<Area>(j, "walkable", "", [&](const json& r, const std::string& p) {
        Area a{b.Point(Need(r, "centre", p), p + ".centre"),
               Size(Need(r, "size", p), p + ".size", m.extent.x, m.extent.y)};
        b.Footprint(a.centre, a.size, p);
        return a;
    });
    m.trees = List<Vector3>(j, "trees", "",
                            [&](const json& r, const std::string& p) { return b.Point(r, p); });
    auto pose = [&](const json& r, const std::string& p) { return b.ReadPose(r, p); };
    m.trafficSpawners = List<Pose>(j, "trafficSpawners", "", pose);
    m.busStops = List<Pose>(j, "busStops", "", pose);
    m.fuelStations = List<Pose>(j, "fuelStations", "", pose);
    // The order matters: CheckTrafficNetwork uses the junction found for each road end as an index
    // without testing for -1, which is sound only once CheckRoadNetwork has passed.
    CheckRoadNetwork(m);
    CheckTrafficNetwork(m, traffic);
    CheckWalkableBake(m);
    return m;
}

// The empty parent path makes the top-level fields appear in errors under their bare names, such
// as "start.position".
Level ReadLevel(const json& j) {
    const Bounds b;
    Level l;
    l.number = IntOr(j, "number", 1, 1, 99, "");
    l.timeSeconds = NumberOr(j, "timeSeconds", 300.f, 1.f, 3600.f, "");
    l.start = b.ReadPose(Need(j, "start", ""), "start");
    l.pickup = ReadStop(b, Need(j, "pickup", ""), "pickup");
    if (j.contains("fuel")) l.fuel = ReadStop(b, j["fuel"], "fuel");
    l.checkpoints = List<Pose>(j, "checkpoints", "", [&](const json& r, const std::string& p) {
        return b.ReadPose(r, p);
    });
    if (j.contains("adPoint")) l.adPoint = b.ReadPose(j["adPoint"], "adPoint");
    l.finish = ReadStop(b, Need(j, "finish", ""), "finish");
    return l;
}

// Runs `read` on the parsed text and is the one place where the readers' exceptions end. `error`
// must point to a string: it is written on each failure without a null check, and left alone on
// success.
template <class T, class R>
std::optional<T> Parse(const std::string& text, const std::string& name, std::string* error,
                       R read) {
    // Tested before parsing, so the size of the text bounds the work and memory the parser spends.
    if (text.size() > kMaxFileBytes) {
        *error = name + ": is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return std::nullopt;
    }
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) { // a syntax error, or a number past a double
        *error = name + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    // Without this test a map file holding just a list would be reported as lacking "roads", which
    // hides the real mistake.
    if (!j.is_object()) {
        *error = name + ": the top level must be an object";
        return std::nullopt;
    }
    // Bad carries a field path; the library's own exceptions do not, so their text follows the
    // file name directly.
    try {
        return read(j);
    } catch (const Bad& b) {
        *error = name + ": " + b.field + ": " + b.what;
    } catch (const json::exception& e) {
        *error = name + ": " + e.what();
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::string& path, std::string* error) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        *error = path + ": cannot be read";
        return std::nullopt;
    }
    // Read one byte past the limit, so an oversized file is refused, not cut.
    std::string text(kMaxFileBytes + 1, '\0');
    // A file shorter than the buffer ends the read with the end-of-file and fail flags set, which
    // is the normal case. So gcount gives the true length, and only bad() counts as an error. An
    // oversized file comes back one byte too long, and Parse refuses it.
    f.read(text.data(), std::streamsize(text.size()));
    text.resize(size_t(f.gcount()));
    if (f.bad()) {
        *error = path + ": cannot be read";
        return std::nullopt;
    }
    return text;
}
} // namespace

std::optional<Map> ParseMap(const std::string& text, const std::string& name, std::string* error,
                            Traffic traffic) {
    return Parse<Map>(text, name, error, [traffic](const json& j) { return ReadMap(j, traffic); });
}

std::optional<Level> ParseLevel(const std::string& text, const std::string& name,
                                std::string* error) {
    return Parse<Level>(text, name, error, ReadLevel);
}

// The path doubles as the name shown in errors, and a failed read has already set the message.
std::optional<Map> LoadMap(const std::string& path, std::string* error, Traffic traffic) {
    auto text = ReadFile(path, error);
    return text ? ParseMap(*text, path, error, traffic) : std::nullopt;
}

std::optional<Level> LoadLevel(const std::string& path, std::string* error) {
    auto text = ReadFile(path, error);
    return text ? ParseLevel(*text, path, error) : std::nullopt;
}

std::string AssetDir() {
    // Looked up on each call, ahead of the stored folder, so a change to the variable takes effect
    // at once. An empty value counts as unset.
    if (const char* e = std::getenv("BUSGAME_ASSET_DIR"); e && *e) return e;
    // An installed copy reads <prefix>/share/busgame; a build-tree binary has
    // none there and reads the source tree's assets.
    static const std::string resolved = [] {
        // Runs once, on the first call that gets here, so the folder is also logged once.
        std::string installed = InstallLayout::InstalledDataDir("busgame");
        std::string dir = installed.empty() ? std::string(BUSGAME_ASSET_DIR) : installed;
        Log::Info("assets: " + dir);
        return dir;
    }();
    return resolved;
}

} // namespace LevelData
