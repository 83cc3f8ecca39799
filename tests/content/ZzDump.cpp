/*
 * Prepares the highway and prints each road's kind, middle point, lane links and junctions, then
 * each level's stops with their headings, for a person to read. Its one check is that the load
 * succeeded.
 */
#include "content/highway/HighwayLoad.h"
#include <gtest/gtest.h>
#include <iostream>
TEST(HighwayDump, Print) {
    auto load = PrepareHighwayLoad();
    ASSERT_TRUE(load->ok()) << load->error;
    for (auto& r : load->layout->roads) {
        if (r.line.empty()) continue;
        // The middle entry by index, not by distance: of 4 points it takes the third. An empty
        // line has no such entry, hence the skip above.
        auto m = r.line[r.line.size()/2];
        std::cout << r.id << " kind " << int(r.kind) << " n " << r.line.size() << " mid " << m.x << "," << m.y << "," << m.z
          << " from " << r.from.lane << ":" << r.from.at << " to " << r.to.lane << ":" << r.to.at << " sj " << r.startJunction << " ej " << r.endJunction << "\n";
    }
    for (size_t i = 0; i < load->levels.size(); ++i) {
        auto& l = load->levels[i];
        auto p = [](const char* n, const LevelData::Pose& q) { std::cout << "  " << n << " " << q.position.x << "," << q.position.y << "," << q.position.z << " h" << q.heading << "\n"; };
        std::cout << "level " << i+1 << "\n"; p("start", l.start); p("pickup", l.pickup.pose); if (l.fuel) p("fuel", l.fuel->pose); for (auto& c : l.checkpoints) p("cp", c); if (l.adPoint) p("ad", *l.adPoint); p("finish", l.finish.pose);
    }
}
