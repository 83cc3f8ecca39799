#pragma once
#include "platform/core/Math.h"
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A level layout as read from assets/levels: the map every level of a scene
// shares, and one record per level. Positions are metres on the ground plane
// (y is height); headings are degrees clockwise from +Z.
namespace LevelData {

// What a file may hold. A level lives within a few kilometres; every loop and
// allocation the game makes from a file is bounded by these.
inline constexpr float kMaxExtent = 8000.f;    // metres, each side of a map
inline constexpr float kMaxHeight = 1000.f;    // metres above or below the ground plane
inline constexpr float kMaxRoadWidth = 60.f;   // kerb to kerb
inline constexpr size_t kMaxListItems = 10000; // entries of any list
inline constexpr size_t kMaxRoadPoints = 1000; // centre-line points of one road
inline constexpr size_t kMaxPhases = 8, kMaxPhaseRoads = 16;
inline constexpr size_t kMaxIdLength = 64;
// Tiles of the pedestrians' surface bake the walkable areas may cover,
// counted per area (the City covers about 300).
inline constexpr size_t kMaxWalkableTiles = 4096;
inline constexpr size_t kMaxFileBytes = size_t(8) << 20;
// A road meets a junction when its end lies within this distance of it.
inline constexpr float kJunctionMeetDistance = 1.f;
// On a motorway map, what a road's id makes it: a piece of the motorway, a
// slip road between the motorway and the streets, else a street.
inline constexpr std::string_view kMotorwayPrefix = "mw_", kSlipRoadPrefix = "ramp_";

// The traffic a map's roads carry, which asks more of its network: cars
// need a way on at every road end (two road ends or more at each junction),
// and on a motorway map only slip roads may end where the motorway does.
enum class Traffic { None, Streets, Motorway };

struct Pose {
    Vector3 position{0, 0, 0};
    float heading = 0.f;
};

struct Road {
    std::string id;
    std::vector<Vector3> points; // centre line, at least two points
    float width = 10.f;          // kerb to kerb
    int lanesPerDirection = 1;
    bool oneWay = false; // one-way roads run from the first point to the last
};

// Signal phases: in each phase the listed roads have green, the rest red.
struct Junction {
    std::string id;
    Vector3 position{0, 0, 0};
    std::vector<std::vector<std::string>> phases;
    float phaseSeconds = 12.f;
};

// A building block: a footprint rectangle and a height.
struct Block {
    Vector3 centre{0, 0, 0};
    Vector2 size{10, 10};
    float height = 10.f;
};

struct Area {
    Vector3 centre{0, 0, 0};
    Vector2 size{10, 10};
};

struct Map {
    std::string name;
    Vector2 extent{1000, 1000};
    std::vector<Road> roads;
    std::vector<Junction> junctions;
    std::vector<Block> blocks;
    std::vector<Area> walkable; // sidewalks and squares
    std::vector<Vector3> trees;
    std::vector<Pose> trafficSpawners;
    std::vector<Pose> busStops; // decorative stops with waiting people
    std::vector<Pose> fuelStations;
};

struct Stop {
    Pose pose;
    int passengers = 3;
};

struct Level {
    int number = 1;          // as the player sees it
    float timeSeconds = 300; // the level countdown
    Pose start;
    Stop pickup;
    std::optional<Stop> fuel;
    std::vector<Pose> checkpoints;
    std::optional<Pose> adPoint;
    Stop finish;
};

// Reads a file; on any problem returns nullopt and sets *error to
// "FILE: FIELD: what is wrong", FIELD being the full path of the value
// ("roads[0].points[3][0]"). Positions of a map lie inside its extent (centred
// on the origin); every road end meets a junction and the roads form one
// network; the walkable areas fit the pedestrians' surface bake; the network
// is one the map's `traffic` can drive.
std::optional<Map> LoadMap(const std::string& path, std::string* error,
                           Traffic traffic = Traffic::None);
std::optional<Level> LoadLevel(const std::string& path, std::string* error);
// The same from text (tests); `name` stands in for the file name in errors.
std::optional<Map> ParseMap(const std::string& json, const std::string& name, std::string* error,
                            Traffic traffic = Traffic::None);
std::optional<Level> ParseLevel(const std::string& json, const std::string& name,
                                std::string* error);

// The folder the game's level files live in: $BUSGAME_ASSET_DIR, else the
// installed <prefix>/share/busgame beside the binary, else the source tree.
std::string AssetDir();

} // namespace LevelData
