#include "content/level/LevelData.h"
#include "platform/core/Log.h"
#include "platform/services/InstallLayout.h"
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace LevelData {
namespace {
using nlohmann::json;

// Thrown inside this file only, to unwind to the one place that reports.
struct Bad {
    std::string field, what;
};

const json& Need(const json& j, const std::string& key, const std::string& path) {
    if (!j.is_object() || !j.contains(key)) throw Bad{path + key, "is missing"};
    return j.at(key);
}

float Number(const json& j, const std::string& path) {
    if (!j.is_number()) throw Bad{path, "must be a number"};
    double v = j.get<double>();
    if (!std::isfinite(v)) throw Bad{path, "must be finite"};
    return float(v);
}

float NumberOr(const json& j, const std::string& key, float def, const std::string& path) {
    return j.contains(key) ? Number(j.at(key), path + key) : def;
}

int IntOr(const json& j, const std::string& key, int def, int lo, int hi, const std::string& path) {
    if (!j.contains(key)) return def;
    const json& v = j.at(key);
    if (!v.is_number_integer()) throw Bad{path + key, "must be a whole number"};
    int i = v.get<int>();
    if (i < lo || i > hi)
        throw Bad{path + key,
                  "must be between " + std::to_string(lo) + " and " + std::to_string(hi)};
    return i;
}

std::string String(const json& j, const std::string& path) {
    if (!j.is_string()) throw Bad{path, "must be a string"};
    return j.get<std::string>();
}

// [x, z] or [x, y, z].
Vector3 Point(const json& j, const std::string& path) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        throw Bad{path, "must be [x, z] or [x, y, z]"};
    if (j.size() == 2) return {Number(j[0], path + "[0]"), 0.f, Number(j[1], path + "[1]")};
    return {Number(j[0], path + "[0]"), Number(j[1], path + "[1]"), Number(j[2], path + "[2]")};
}

Vector2 Size(const json& j, const std::string& path) {
    if (!j.is_array() || j.size() != 2) throw Bad{path, "must be [width, depth]"};
    Vector2 s(Number(j[0], path + "[0]"), Number(j[1], path + "[1]"));
    if (s.x <= 0 || s.y <= 0) throw Bad{path, "must be positive"};
    return s;
}

const json& Array(const json& j, const std::string& key, const std::string& path, bool required) {
    static const json empty = json::array();
    if (!j.contains(key)) {
        if (required) throw Bad{path + key, "is missing"};
        return empty;
    }
    const json& a = j.at(key);
    if (!a.is_array()) throw Bad{path + key, "must be a list"};
    return a;
}

Pose ReadPose(const json& j, const std::string& path) {
    return {Point(Need(j, "position", path + "."), path + ".position"),
            NumberOr(j, "heading", 0.f, path + ".")};
}

Stop ReadStop(const json& j, const std::string& path) {
    return {ReadPose(j, path), IntOr(j, "passengers", 3, 0, 20, path + ".")};
}

template <class T, class F>
std::vector<T> List(const json& j, const std::string& key, F read, bool required = false) {
    std::vector<T> out;
    const json& a = Array(j, key, "", required);
    for (size_t i = 0; i < a.size(); ++i)
        out.push_back(read(a[i], key + "[" + std::to_string(i) + "]"));
    return out;
}

Map ReadMap(const json& j) {
    Map m;
    m.name = j.contains("name") ? String(j["name"], "name") : "";
    if (j.contains("extent")) m.extent = Size(j["extent"], "extent");
    std::set<std::string> roadIds;
    m.roads = List<Road>(
        j, "roads",
        [&](const json& r, const std::string& p) {
            Road road;
            road.id = String(Need(r, "id", p + "."), p + ".id");
            if (!roadIds.insert(road.id).second) throw Bad{p + ".id", "repeats '" + road.id + "'"};
            road.points = List<Vector3>(
                r, "points",
                [&](const json& q, const std::string& qp) { return Point(q, p + "." + qp); }, true);
            if (road.points.size() < 2) throw Bad{p + ".points", "needs at least two points"};
            road.width = NumberOr(r, "width", 10.f, p + ".");
            if (road.width <= 0) throw Bad{p + ".width", "must be positive"};
            road.lanesPerDirection = IntOr(r, "lanes", 1, 1, 4, p + ".");
            if (r.contains("oneWay")) {
                if (!r["oneWay"].is_boolean()) throw Bad{p + ".oneWay", "must be true or false"};
                road.oneWay = r["oneWay"].get<bool>();
            }
            return road;
        },
        true);
    m.junctions = List<Junction>(j, "junctions", [&](const json& r, const std::string& p) {
        Junction jn;
        jn.id = String(Need(r, "id", p + "."), p + ".id");
        jn.position = Point(Need(r, "position", p + "."), p + ".position");
        jn.phaseSeconds = NumberOr(r, "phaseSeconds", 12.f, p + ".");
        if (jn.phaseSeconds <= 0) throw Bad{p + ".phaseSeconds", "must be positive"};
        const json& phases = Array(r, "phases", p + ".", false);
        for (size_t i = 0; i < phases.size(); ++i) {
            std::string pp = p + ".phases[" + std::to_string(i) + "]";
            if (!phases[i].is_array()) throw Bad{pp, "must be a list of road ids"};
            std::vector<std::string> green;
            for (size_t k = 0; k < phases[i].size(); ++k) {
                std::string id = String(phases[i][k], pp + "[" + std::to_string(k) + "]");
                if (!roadIds.count(id))
                    throw Bad{pp + "[" + std::to_string(k) + "]", "names no road: '" + id + "'"};
                green.push_back(id);
            }
            jn.phases.push_back(green);
        }
        return jn;
    });
    m.blocks = List<Block>(j, "blocks", [](const json& r, const std::string& p) {
        Block b{Point(Need(r, "centre", p + "."), p + ".centre"),
                Size(Need(r, "size", p + "."), p + ".size"), NumberOr(r, "height", 10.f, p + ".")};
        if (b.height <= 0) throw Bad{p + ".height", "must be positive"};
        return b;
    });
    m.walkable = List<Area>(j, "walkable", [](const json& r, const std::string& p) {
        return Area{Point(Need(r, "centre", p + "."), p + ".centre"),
                    Size(Need(r, "size", p + "."), p + ".size")};
    });
    m.trees =
        List<Vector3>(j, "trees", [](const json& r, const std::string& p) { return Point(r, p); });
    m.trafficSpawners = List<Pose>(j, "trafficSpawners", ReadPose);
    m.busStops = List<Pose>(j, "busStops", ReadPose);
    m.fuelStations = List<Pose>(j, "fuelStations", ReadPose);
    return m;
}

Level ReadLevel(const json& j) {
    Level l;
    l.number = IntOr(j, "number", 1, 1, 99, "");
    l.timeSeconds = NumberOr(j, "timeSeconds", 300.f, "");
    if (l.timeSeconds <= 0) throw Bad{"timeSeconds", "must be positive"};
    l.start = ReadPose(Need(j, "start", ""), "start");
    l.pickup = ReadStop(Need(j, "pickup", ""), "pickup");
    if (j.contains("fuel")) l.fuel = ReadStop(j["fuel"], "fuel");
    l.checkpoints = List<Pose>(j, "checkpoints", ReadPose);
    if (j.contains("adPoint")) l.adPoint = ReadPose(j["adPoint"], "adPoint");
    l.finish = ReadStop(Need(j, "finish", ""), "finish");
    return l;
}

template <class T, class R>
std::optional<T> Parse(const std::string& text, const std::string& name, std::string* error,
                       R read) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        *error = name + ": not valid JSON (" + e.what() + ")";
        return std::nullopt;
    }
    if (!j.is_object()) {
        *error = name + ": the top level must be an object";
        return std::nullopt;
    }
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
    std::ifstream f(path);
    if (!f) {
        *error = path + ": cannot be read";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
} // namespace

std::optional<Map> ParseMap(const std::string& text, const std::string& name, std::string* error) {
    return Parse<Map>(text, name, error, ReadMap);
}

std::optional<Level> ParseLevel(const std::string& text, const std::string& name,
                                std::string* error) {
    return Parse<Level>(text, name, error, ReadLevel);
}

std::optional<Map> LoadMap(const std::string& path, std::string* error) {
    auto text = ReadFile(path, error);
    return text ? ParseMap(*text, path, error) : std::nullopt;
}

std::optional<Level> LoadLevel(const std::string& path, std::string* error) {
    auto text = ReadFile(path, error);
    return text ? ParseLevel(*text, path, error) : std::nullopt;
}

std::string AssetDir() {
    if (const char* e = std::getenv("BUSGAME_ASSET_DIR"); e && *e) return e;
    // An installed copy reads <prefix>/share/busgame; a build-tree binary has
    // none there and reads the source tree's assets.
    static const std::string resolved = [] {
        std::string installed = InstallLayout::InstalledDataDir("busgame");
        std::string dir = installed.empty() ? std::string(BUSGAME_ASSET_DIR) : installed;
        Log::Info("assets: " + dir);
        return dir;
    }();
    return resolved;
}

} // namespace LevelData
