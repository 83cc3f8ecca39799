/*
 * Feeds JSON text to ParseMap and ParseLevel and checks either the fields of the result or the
 * error text that comes back. Most tests are tables: each case pairs an input with the start of
 * the message it must produce, and one loop runs them. Inputs come from a tiny hand-written map,
 * from the shipped maps with one fault put in, or from literals. Cases share no state, since each
 * makes its own input and its own error string. Messages hold array indices, so those built on a
 * shipped map depend on the order and number of its roads and junctions.
 */
#include "content/level/LevelData.h"
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace LevelData;

namespace {
// Folds both outcomes into one string, so a case that loads when it should fail compares as
// "loaded" and matches no error prefix. The error must stay a reference: callers run the parse in
// the first argument, and a copy made for the second could be taken before the parser has written
// to it.
std::string Expect(bool ok, const std::string& error) {
    return ok ? "loaded" : error;
}

// A road from (0,0) to (100,0) with a junction at each end: the smallest
// map that loads. Cases append fields to it.
std::string SmallMap(const std::string& more, const std::string& roads = "") {
    // Both parameters are spliced in as raw text and must begin with a comma when not empty. Text
    // in roads lands inside the roads array after "a", so a road added there is roads[1] in
    // messages; text in more lands after the junctions array, as further top-level fields.
    return R"({"roads": [{"id": "a", "points": [[0, 0], [100, 0]]})" + roads +
           R"(], "junctions": [{"id": "j0", "position": [0, 0]}, {"id": "j1", "position": [100, 0]}])" +
           more + "}";
}

// Returns the file's text unparsed, so that callers can edit it before parsing. A file that cannot
// be opened gives an empty string, which then makes the callers' parse or text search fail.
std::string ShippedMap(const std::string& mode = "city") {
    std::ifstream f(AssetDir() + "/levels/" + mode + "/map.json");
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}
} // namespace

TEST(LevelLoader, ReadsAMapAndALevel) {
    std::string error;
    // A point of two numbers is x and z; one of three has the height in the middle, so [100, 5,
    // 100] is 5 up. The junction "north" stands half a metre from that road end and the map still
    // loads, so an end need not meet its junction exactly.
    auto map = ParseMap(R"({
        "name": "Test", "extent": [400, 300],
        "roads": [{"id": "a", "points": [[0, 0], [100, 0]], "width": 12, "lanes": 2},
                  {"id": "b", "points": [[100, 0], [100, 5, 100]], "oneWay": true}],
        "junctions": [{"id": "j", "position": [100, 0], "phases": [["a"], ["b"]], "phaseSeconds": 9},
                      {"id": "west", "position": [0, 0]}, {"id": "north", "position": [100, 100.5]}],
        "blocks": [{"centre": [50, 30], "size": [40, 20], "height": 25}],
        "trees": [[1, 2]],
        "trafficSpawners": [{"position": [10, 0], "heading": 90}]
    })",
                        "test.json", &error);
    // Stops the test here on failure, because the lines below dereference the map.
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->roads.size(), 2u);
    EXPECT_EQ(map->roads[0].lanesPerDirection, 2);
    EXPECT_TRUE(map->roads[1].oneWay);
    EXPECT_FLOAT_EQ(map->roads[1].points[1].y, 5.f);
    EXPECT_EQ(map->junctions[0].phases[1], std::vector<std::string>{"b"});
    EXPECT_FLOAT_EQ(map->trafficSpawners[0].heading, 90.f);

    // Gives a fuel stop but no adPoint, so one parse shows both a filled and an empty optional
    // place.
    auto level = ParseLevel(R"({
        "number": 2, "timeSeconds": 240,
        "start": {"position": [0, 0], "heading": 90},
        "pickup": {"position": [50, 3], "passengers": 4},
        "fuel": {"position": [80, 3]},
        "checkpoints": [{"position": [60, 0]}, {"position": [90, 0]}],
        "finish": {"position": [100, 50]}
    })",
                            "level2.json", &error);
    ASSERT_TRUE(level) << error;
    EXPECT_TRUE(level->fuel);
    EXPECT_FALSE(level->adPoint);
    EXPECT_EQ(level->pickup.passengers, 4);
    EXPECT_EQ(level->checkpoints.size(), 2u);
}

// Every error names the file and the full path of the field, and every value
// is checked in the type and range it is used in, before anything is built.
TEST(LevelLoader, MapErrorsNameTheFileAndTheFullField) {
    struct Case {
        std::string json;
        const char* message;
    };
    // 1e39 fits a double but is past the largest float, about 3.4e38, so the range has to be
    // checked before the value is narrowed. 4294967297 does the same for integers: it is 2^32 + 1,
    // which cut to 32 bits becomes 1 and would pass as a lane count between 1 and 4.
    const std::string far = R"(, {"id": "b", "points": [[100, 0], [1e39, 0]]})";
    // Without an "extent" the coordinates run from -500 to 500. A centre can be in range while its
    // box is not: centre 490 with size 40 reaches 490 + 20 = 510.
    for (
        const Case& c : {
            // The first entry has to name Case, because the loop deduces the list's element type
            // from it; bare braces give it nothing to deduce from.
            Case{"[1]", "city.json: the top level must be an object"},
            {"{\"roads\": [", "city.json: not valid JSON"},
            {"{\"roads\": [-1e39208]}", "city.json: not valid JSON"}, // past a double
            {"{}", "city.json: roads: is missing"},
            {R"({"roads": []})", "city.json: roads: needs at least one road"},
            {R"({"roads": [7]})", "city.json: roads[0]: must be an object"},
            {R"({"roads": [{"id": "a"}]})", "city.json: roads[0].points: is missing"},
            {R"({"roads": [{"id": "a", "points": [[0, 0]]}]})",
             "city.json: roads[0].points: needs at least two points"},
            {R"({"roads": [{"id": "a", "points": [[0, 0], [1, "x"]]}]})",
             "city.json: roads[0].points[1][1]: must be a number"},
            {SmallMap("", far), "city.json: roads[1].points[1][0]: must be between -500 and 500"},
            {SmallMap("", R"(, {"id": "b", "points": [[100, 0], [1.8e19, 0]]})"),
             "city.json: roads[1].points[1][0]: must be between -500 and 500"},
            {SmallMap("", R"(, {"id": "b", "points": [[100, 0], [0, 4294967297, 0]]})"),
             "city.json: roads[1].points[1][1]: must be between -1000 and 1000"},
            {SmallMap(R"(, "extent": [1e39, 100])"),
             "city.json: extent[0]: must be between 0 and 8000"},
            {SmallMap("", R"(, {"id": "b", "points": [[100, 0], [0, 0]], "width": 1e39})"),
             "city.json: roads[1].width: must be between 1 and 60"},
            {SmallMap("", R"(, {"id": "b", "points": [[100, 0], [0, 0]], "lanes": 4294967297})"),
             "city.json: roads[1].lanes: must be between 1 and 4"},
            {SmallMap("", R"(, {"id": "a", "points": [[0, 0], [1, 1]]})"),
             "city.json: roads[1].id: repeats 'a'"},
            {SmallMap("", R"(, {"id": "x/y", "points": [[0, 0], [1, 1]]})"),
             "city.json: roads[1].id: must be 1 to 64 characters without '/'"},
            {SmallMap(R"(, "walkable": [{"centre": [0, 0], "size": [4294967297, 4]}])"),
             "city.json: walkable[0].size[0]: must be between 0 and 1000"},
            {SmallMap(R"(, "walkable": [{"centre": [4294967297, 0], "size": [4, 4]}])"),
             "city.json: walkable[0].centre[0]: must be between -500 and 500"},
            {SmallMap(R"(, "walkable": [{"centre": [490, 0], "size": [40, 4]}])"),
             "city.json: walkable[0]: reaches outside the map's extent"},
            {SmallMap(
                 R"(, "extent": [8000, 8000], "walkable": [{"centre": [0, 0], "size": [8000, 8000]}])"),
             "city.json: walkable[0]: takes the walkable surface past 4096 tiles"},
            {SmallMap(R"(, "blocks": [{"centre": [0, 0], "size": [4, 4], "height": 1e39}])"),
             "city.json: blocks[0].height: must be between 0.1 and 1000"},
            {SmallMap(R"(, "trafficSpawners": [{"position": [0, 0], "heading": 1e39}])"),
             "city.json: trafficSpawners[0].heading: must be between -360 and 360"},
            {R"({"roads": [{"id": "a", "points": [[0, 0], [1, 1]]}], "junctions": [{"id": "j", "position": [0, 0], "phases": [["zz"]]}]})",
             "city.json: junctions[0].phases[0][0]: names no road: 'zz'"},
            {SmallMap(R"(, "trees": )" + std::string("[") +
                      [] {
                          std::string t = "[0, 0]";
                          // One entry comes before the loop and 10000 from it, so the list holds
                          // 10001, just one past the limit.
                          for (int i = 0; i < 10000; ++i) t += ", [0, 0]";
                          return t;
                      }() +
                      "]"),
             "city.json: trees: has more than 10000 entries"},
        }) {
        std::string error;
        // rfind with position 0 tests only whether the text starts with the message, so a case may
        // leave out the tail, such as the JSON library's own detail after "not valid JSON".
        EXPECT_EQ(Expect(bool(ParseMap(c.json, "city.json", &error)), error).rfind(c.message, 0),
                  0u)
            << error << "\nfor " << c.json.substr(0, 300);
    }
}

// The road network must connect: each road end at a junction, each junction
// on a road, and all roads one network. The same faults in the shipped map.
TEST(LevelLoader, ARoadNetworkThatDoesNotConnectIsALoadError) {
    struct Case {
        std::string json;
        const char* message;
    };
    // The copy is taken before either string is edited, so each carries a single fault.
    std::string moved = ShippedMap(), dropped = moved;
    // h0_0's second point, [-200, -400], moved 5 m off its junction.
    moved.replace(moved.find("-200", moved.find("\"h0_0\"")), 4, "-205");
    // Renaming the key leaves the map with no junctions at all. That is not reported as a missing
    // field; the first road end is simply the first to find nothing to meet.
    dropped.replace(dropped.find("\"junctions\""), 11, "\"junctionz\"");
    // The junctions[2] case writes "junctions" a second time, and the JSON library keeps the later
    // value of a repeated key. In the last case every end has its junction, so only the check for
    // a single network can refuse it.
    for (
        const Case& c : {
            Case{moved, "map.json: roads[0].points[1]: meets no junction"},
            {dropped, "map.json: roads[0].points[0]: meets no junction"},
            {SmallMap("", R"(, {"id": "b", "points": [[100, 0], [100, 50]]})"),
             "map.json: roads[1].points[1]: meets no junction"},
            {SmallMap(
                 R"(, "junctions": [{"id": "j0", "position": [0, 0]}, {"id": "j1", "position": [100, 0]}, {"id": "j2", "position": [0, 300]}])"),
             "map.json: junctions[2]: no road ends at it"},
            {R"({"roads": [{"id": "a", "points": [[0, 0], [100, 0]]}, {"id": "b", "points": [[0, 300], [100, 300]]}],
                  "junctions": [{"id": "j0", "position": [0, 0]}, {"id": "j1", "position": [100, 0]},
                                {"id": "j2", "position": [0, 300]}, {"id": "j3", "position": [100, 300]}]})",
             "map.json: roads[1]: does not connect to roads[0] through junctions"},
        }) {
        std::string error;
        EXPECT_EQ(Expect(bool(ParseMap(c.json, "map.json", &error)), error).rfind(c.message, 0), 0u)
            << error << "\nexpected " << c.message;
    }
    // The untouched map must load, which shows that the errors above come from the edits.
    std::string error;
    EXPECT_TRUE(ParseMap(ShippedMap(), "map.json", &error)) << error;
}

// A map whose traffic network cars could not drive is refused by the loader,
// naming the file and field, instead of loading and leaving traffic set-up
// with waypoints that lead nowhere. The shipped maps pass.
TEST(LevelLoader, ANetworkTrafficCannotDriveIsALoadError) {
    using nlohmann::json;
    // The traffic mode goes to ParseMap as its last argument and decides which network rules
    // apply, so the same map can load in one mode and fail in another.
    struct Case {
        const char* mode;
        Traffic traffic;
        std::function<void(json&)> change;
        const char* message; // null: loads
    };
    // Takes the first road's end away from junctions[0], leaving only roads[20] there. 1e-320 is
    // too small for a float and becomes 0 when narrowed.
    auto moveFirstPoint = [](double x) {
        return [x](json& m) { m["roads"][0]["points"][0][0] = x; };
    };
    // Twenty roads of 1000 points in a chain out of j0_0; the last ends alone.
    auto chain = [](json& m) {
        // Holds where the next road starts. Each road zigzags 4 in x and climbs 0.04 in z per
        // point, so the first runs from (-400, -400) to (-396, -360.04).
        json at = {-400, -400};
        for (int r = 0; r < 20; ++r) {
            json points = json::array();
            for (int i = 0; i < 1000; ++i)
                points.push_back(
                    {at[0].get<double>() + (i % 2) * 4, at[1].get<double>() + i * 0.04});
            // Carries the end over as the next road's start, so both meet at the junction added
            // below; without it the chain would fall apart.
            at = points.back();
            m["roads"].push_back({{"id", "long" + std::to_string(r)}, {"points", points}});
            m["junctions"].push_back({{"id", "end" + std::to_string(r)}, {"position", at}});
        }
    };
    const char* alone = "map.json: junctions[0]: only roads[20].points[0] ends here; traffic needs "
                        "two road ends or more at a junction";
    // The chain's indices follow from the city map's size: 40 roads and 25 junctions, plus 20 of
    // each, make the last ones roads[59] and junctions[44]. Adding a road or junction to that map
    // shifts them.
    const Case cases[] = {
        {"city", Traffic::Streets, [](json&) {}, nullptr},
        {"highway", Traffic::Motorway, [](json&) {}, nullptr},
        {"offroad", Traffic::None, [](json&) {}, nullptr},
        {"city", Traffic::Streets, moveFirstPoint(0), alone},
        {"city", Traffic::Streets, moveFirstPoint(-1), alone},
        {"city", Traffic::Streets, moveFirstPoint(1e-320), alone},
        {"city", Traffic::None, moveFirstPoint(0), nullptr}, // no traffic: a dead end is fine
        {"city", Traffic::Streets, chain,
         "map.json: junctions[44]: only roads[59].points[999] ends here; traffic needs two road "
         "ends or more at a junction"},
        {"highway", Traffic::Motorway, [](json& m) { m["roads"][0]["id"] = "x"; },
         "map.json: roads[0].id: 'x' ends where the motorway does (junctions[0]) and so must be a "
         "motorway piece ('mw_...') or a slip road ('ramp_...')"},
        {"highway", Traffic::Motorway, [](json& m) { m["roads"][3]["id"] = "x"; },
         "map.json: roads[3].id: 'x' ends where the motorway does (junctions[1])"},
        {"highway", Traffic::Streets, [](json& m) { m["roads"][3]["id"] = "x"; }, nullptr},
        {"highway", Traffic::Motorway,
         [](json& m) {
             for (auto& r : m["roads"])
                 if (r["id"].get<std::string>().rfind("mw_", 0) == 0) r["id"] = "street";
             // Ids must stay unique, or the parse would report a repeated id instead of the
             // missing motorway, so this road gets a name of its own.
             m["roads"][0]["id"] = "street0";
         },
         "map.json: roads: needs a motorway"},
    };
    for (const Case& c : cases) {
        // Each case parses a fresh copy, so one case's change cannot reach the next.
        json m = json::parse(ShippedMap(c.mode));
        c.change(m);
        std::string error;
        // Writing the changed map back to text sends it through the same entry point as a real
        // file.
        const std::string got =
            Expect(bool(ParseMap(m.dump(), "map.json", &error, c.traffic)), error);
        EXPECT_EQ(got.rfind(c.message ? c.message : "loaded", 0), 0u)
            << c.mode << ": " << got << "\nexpected " << (c.message ? c.message : "loaded");
    }
}

TEST(LevelLoader, LevelErrorsNameTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Several inputs lack required places as well, yet the bad value is what must be reported:
    // "number" and "timeSeconds" are checked before a missing start. -4294967295 would also become
    // 1 if cut to 32 bits, inside the range of 1 to 99.
    for (
        const Case& c : {
            Case{R"({"start": {"position": [0, 0]}, "pickup": {"position": [1, 1]}})",
                 "l.json: finish: is missing"},
            {R"({"number": 4294967297})", "l.json: number: must be between 1 and 99"},
            {R"({"number": 18446744073709551615})", "l.json: number: must be between 1 and 99"},
            {R"({"number": -4294967295})", "l.json: number: must be between 1 and 99"},
            {R"({"number": 2.5})", "l.json: number: must be a whole number"},
            {R"({"timeSeconds": 1e39})", "l.json: timeSeconds: must be between 1 and 3600"},
            {R"({"start": {"position": [0, 0]}, "pickup": {"position": [1, 1], "passengers": 4294967297}})",
             "l.json: pickup.passengers: must be between 0 and 20"},
            {R"({"start": {"position": [1e39, 0]}})",
             "l.json: start.position[0]: must be between -4000 and 4000"},
            {R"({"start": {"position": [0, 0]}, "pickup": {"position": [1, 1]}, "finish": {"position": [2, 2]}, "checkpoints": [{"position": [0, 0]}, {"heading": 3}]})",
             "l.json: checkpoints[1].position: is missing"},
        }) {
        std::string error;
        EXPECT_EQ(Expect(bool(ParseLevel(c.json, "l.json", &error)), error).rfind(c.message, 0), 0u)
            << error << "\nexpected " << c.message;
    }
    std::string error;
    EXPECT_FALSE(LoadMap("/nonexistent/map.json", &error));
    EXPECT_EQ(error, "/nonexistent/map.json: cannot be read");
    // The text is all spaces, which is not valid JSON either, so the expected message shows that
    // size is checked before parsing.
    EXPECT_FALSE(ParseMap(std::string(kMaxFileBytes + 1, ' '), "big.json", &error));
    EXPECT_EQ(error, "big.json: is larger than 8 MiB");
}
