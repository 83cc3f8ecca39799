#include "content/level/LevelData.h"
#include <gtest/gtest.h>

using namespace LevelData;

TEST(LevelLoader, ReadsAMapAndALevel) {
    std::string error;
    auto map = ParseMap(R"({
        "name": "Test", "extent": [400, 300],
        "roads": [{"id": "a", "points": [[0, 0], [100, 0]], "width": 12, "lanes": 2},
                  {"id": "b", "points": [[100, 0], [100, 5, 100]], "oneWay": true}],
        "junctions": [{"id": "j", "position": [100, 0], "phases": [["a"], ["b"]], "phaseSeconds": 9}],
        "blocks": [{"centre": [50, 30], "size": [40, 20], "height": 25}],
        "trees": [[1, 2]],
        "trafficSpawners": [{"position": [10, 0], "heading": 90}]
    })",
                        "test.json", &error);
    ASSERT_TRUE(map) << error;
    EXPECT_EQ(map->roads.size(), 2u);
    EXPECT_EQ(map->roads[0].lanesPerDirection, 2);
    EXPECT_TRUE(map->roads[1].oneWay);
    EXPECT_FLOAT_EQ(map->roads[1].points[1].y, 5.f);
    EXPECT_EQ(map->junctions[0].phases[1], std::vector<std::string>{"b"});
    EXPECT_FLOAT_EQ(map->trafficSpawners[0].heading, 90.f);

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

TEST(LevelLoader, ErrorsNameTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (
        Case c : {
            Case{"[1]", "city.json: the top level must be an object"},
            {"{\"roads\": [", "city.json: not valid JSON"},
            {"{}", "city.json: roads: is missing"},
            {R"({"roads": [{"id": "a", "points": [[0, 0]]}]})",
             "city.json: roads[0].points: needs at least two points"},
            {R"({"roads": [{"id": "a", "points": [[0, 0], [1, "x"]]}]})",
             "city.json: roads[0].points[1][1]: must be a number"},
            {R"({"roads": [{"id": "a", "points": [[0, 0], [1, 1]]}, {"id": "a", "points": [[0, 0], [1, 1]]}]})",
             "city.json: roads[1].id: repeats 'a'"},
            {R"({"roads": [{"id": "a", "points": [[0, 0], [1, 1]], "lanes": 9}]})",
             "city.json: roads[0].lanes: must be between 1 and 4"},
            {R"({"roads": [{"id": "a", "points": [[0, 0], [1, 1]]}], "junctions": [{"id": "j", "position": [0, 0], "phases": [["zz"]]}]})",
             "city.json: junctions[0].phases[0][0]: names no road: 'zz'"},
        }) {
        std::string error;
        EXPECT_FALSE(ParseMap(c.json, "city.json", &error)) << c.json;
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(ParseLevel(R"({"start": {"position": [0, 0]}, "pickup": {"position": [1, 1]}})",
                            "l.json", &error));
    EXPECT_EQ(error, "l.json: finish: is missing");
    EXPECT_FALSE(LoadMap("/nonexistent/map.json", &error));
    EXPECT_EQ(error, "/nonexistent/map.json: cannot be read");
}
