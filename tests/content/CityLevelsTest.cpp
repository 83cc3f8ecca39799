/*
 * Loads the city map and its five level files, then tests each level's start, pick-up, finish,
 * checkpoints and optional fuel stop against the map's road segments.
 */
#include "content/level/LevelData.h"
#include <gtest/gtest.h>

// The shipped city files load, and every level's stops lie on the roads.
TEST(CityLevels, ShippedFilesLoadAndStopsLieOnTheRoads) {
    std::string error;
    auto map = LevelData::LoadMap(LevelData::AssetDir() + "/levels/city/map.json", &error);
    ASSERT_TRUE(map) << error;
    EXPECT_GE(map->roads.size(), 20u);
    auto onRoad = [&](Vector3 p) {
        for (auto& r : map->roads)
            for (size_t i = 1; i < r.points.size(); ++i) {
                Vector3 a = r.points[i - 1], b = r.points[i];
                // The segment's bounding box grown by half the road's width, with height ignored.
                // A 12 m wide road from (0,0) to (100,0) accepts x from -6 to 106 and z from -6 to
                // 6. For a diagonal segment the box also takes in ground beside the road.
                Vector3 lo = glm::min(a, b) - Vector3(r.width / 2),
                        hi = glm::max(a, b) + Vector3(r.width / 2);
                if (p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z) return true;
            }
        return false;
    };
    for (int n = 1; n <= 5; ++n) {
        std::string file =
            LevelData::AssetDir() + "/levels/city/level" + std::to_string(n) + ".json";
        auto level = LevelData::LoadLevel(file, &error);
        ASSERT_TRUE(level) << error;
        EXPECT_EQ(level->number, n);
        EXPECT_EQ(level->fuel.has_value(), n == 2 || n == 5) << n;
        std::vector<Vector3> points{level->start.position, level->pickup.pose.position,
                                    level->finish.pose.position};
        if (level->fuel) points.push_back(level->fuel->pose.position);
        for (auto& c : level->checkpoints) points.push_back(c.position);
        for (Vector3 p : points) EXPECT_TRUE(onRoad(p)) << file << " " << p.x << "," << p.z;
    }
}
