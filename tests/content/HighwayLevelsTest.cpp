#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "content/highway/HighwayLoad.h"
#include "content/highway/HighwayWorld.h"
#include "gameplay/CityStartTargets.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include "support/HighwayHarness.h"
#include "traffic/Node.h"
#include "traffic/WaysControl.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using Kind = HighwayLayout::Kind;

namespace {
const HighwayLoad& Shipped() {
    static const std::shared_ptr<HighwayLoad> load = [] {
        std::shared_ptr<HighwayLoad> l;
        std::thread worker([&] { l = PrepareHighwayLoad(); }); // as the loading worker does
        worker.join();
        return l;
    }();
    return *load;
}

// The kind of side road or street a stop stands on (within a metre of its line).
std::optional<Kind> KindUnder(const HighwayLayout& L, Vector3 p) {
    for (const auto& lane : L.lanes) {
        const auto& r = L.roads[size_t(lane.road)];
        if (r.kind == Kind::Motorway) continue;
        if (RoadGraph::DistanceToPolyline(p, lane.line) < 1.f) return r.kind;
    }
    return std::nullopt;
}

} // namespace

// The motorway world: a divided ring with three lanes each way, four slip
// roads to the ramps' junctions, a road standing clear over another (the
// bridge), lay-bys and a service area, and ground that never covers a road.
TEST(HighwayWorld, TheMapMakesADividedRingWithRampsBridgeLayBysAndServiceArea) {
    const HighwayLoad& load = Shipped();
    ASSERT_TRUE(load.ok()) << load.error;
    const HighwayLayout& L = *load.layout;
    int motorwayLanes = 0, joinedRamps = 0, layBys = 0, service = 0;
    for (const auto& lane : L.lanes)
        if (L.roads[size_t(lane.road)].kind == Kind::Motorway) {
            ++motorwayLanes;
            EXPECT_TRUE(lane.loop);
        }
    for (const auto& r : L.roads) {
        joinedRamps += r.kind == Kind::Ramp && (r.from.lane >= 0 || r.to.lane >= 0);
        layBys += r.kind == Kind::LayBy;
        service += r.kind == Kind::Service;
    }
    EXPECT_EQ(motorwayLanes, 6);
    EXPECT_EQ(joinedRamps, 4);
    EXPECT_EQ(layBys, 7);
    EXPECT_EQ(service, 1);
    float highestClearance = 0.f, worstCover = -1e9f;
    for (const auto& r : L.roads)
        for (Vector3 p : r.line) {
            float ground = load.terrain->HeightAt(p.x, p.z);
            highestClearance = std::max(highestClearance, p.y - ground);
            worstCover = std::max(worstCover, ground - p.y);
        }
    EXPECT_GT(highestClearance, 6.f) << "no road crosses over another";
    EXPECT_LT(worstCover, -0.1f) << "the ground rises over a road";
}

// Each level's places: the pick-up and the final stop on a lay-by or a town
// street, the fuel stop (levels 2 and 5 only) at the service area's pumps;
// every leg has a way along the minimap's graph, and the levels differ.
TEST(HighwayWorld, LevelsStopAtLayBysTownAndServiceAreaAlongRoutesThatDiffer) {
    const HighwayLoad& load = Shipped();
    ASSERT_TRUE(load.ok()) << load.error;
    MinimapWorld world;
    FillHighwayMinimap(*load.map, *load.layout, world);
    std::vector<std::pair<Vector3, Vector3>> seen; // start and pick-up of each level
    for (size_t i = 0; i < load.levels.size(); ++i) {
        const auto& l = load.levels[i];
        for (const auto* stop : {&l.pickup, &l.finish}) {
            auto kind = KindUnder(*load.layout, stop->pose.position);
            ASSERT_TRUE(kind) << "level " << i + 1;
            EXPECT_TRUE(*kind == Kind::LayBy || *kind == Kind::Street) << "level " << i + 1;
        }
        EXPECT_EQ(l.fuel.has_value(), i == 1 || i == 4) << "level " << i + 1;
        if (l.fuel) {
            EXPECT_EQ(KindUnder(*load.layout, l.fuel->pose.position), Kind::Service);
        }
        std::vector<Vector3> stops{l.start.position, l.pickup.pose.position};
        if (l.fuel) stops.push_back(l.fuel->pose.position);
        stops.push_back(l.finish.pose.position);
        float length = 0.f;
        for (size_t k = 1; k < stops.size(); ++k) {
            auto route = world.graph.Route(stops[k - 1], stops[k]);
            ASSERT_GE(route.size(), 2u) << "level " << i + 1 << " leg " << k;
            length += RoadGraph::Length(route);
        }
        EXPECT_GT(length, 1500.f) << "level " << i + 1;
        EXPECT_LT(length, 4500.f) << "level " << i + 1;
        for (auto [start, pickup] : seen)
            EXPECT_TRUE(Vec3::Distance(start, l.start.position) > 30.f &&
                        Vec3::Distance(pickup, l.pickup.pose.position) > 30.f)
                << "level " << i + 1 << " starts or picks up where another does";
        seen.push_back({l.start.position, l.pickup.pose.position});
    }
}

// A broken level file leaves a scene that names the file and the field, with
// the way home.
TEST(HighwayWorld, ABrokenLevelFileShowsTheErrorAndTheWayHome) {
    const fs::path dir =
        fs::temp_directory_path() / ("busgame-highway-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::copy(LevelData::AssetDir() + "/levels/highway", dir / "levels/highway");
    std::ofstream(dir / "levels/highway/level4.json")
        << R"({"start": {"position": [0, 0]}, "pickup": {"position": [0, "x"]}})";
    const std::string before = LevelData::AssetDir();
    setenv("BUSGAME_ASSET_DIR", dir.c_str(), 1);
    auto load = PrepareHighwayLoad();
    EXPECT_FALSE(load->ok());
    EXPECT_NE(load->error.find("level4.json"), std::string::npos) << load->error;
    EXPECT_NE(load->error.find("pickup.position[1]"), std::string::npos) << load->error;
    {
        Harness h = HighwayHarness(3, 3);
        h.Step();
        EXPECT_TRUE(h.active("Canvas/Home"));
        EXPECT_FALSE(GameplayScript::instance);
    }
    setenv("BUSGAME_ASSET_DIR", before.c_str(), 1);
    fs::remove_all(dir);
}

// Every scene holds the five levels and plays the one the saved index names
// (the menu services' Load Next opens scene 1 whatever the index), with the
// minimap route pointed at the level's pick-up and the menu music playing.
TEST(HighwayWorld, EachSceneHoldsTheFiveLevelsAndPlaysTheSavedOneWithMusic) {
    struct Case {
        int scene, index;
    };
    for (Case c : {Case{0, 0}, {2, 2}, {4, 4}, {1, 3}}) {
        Harness h = HighwayHarness(c.scene, c.index);
        h.Step(2);
        auto gs = GameplayScript::instance;
        ASSERT_TRUE(gs) << c.scene;
        EXPECT_EQ(gs->GameLevelHighwayMode.size(), 5u);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(h.active("Levels/Level" + std::to_string(i + 1)), i == c.index) << c.scene;
        EXPECT_EQ(gs->Lifecycle().LevelNumText->text, std::to_string(c.index + 1));
        ASSERT_TRUE(gs->MapRoutes && CityStartTargets::instance);
        EXPECT_EQ(gs->MapRoutes->destinationPoint().get(),
                  &CityStartTargets::instance->StartTargets[size_t(c.index)]->transform());
        ASSERT_TRUE(SoundManager::instance && SoundManager::instance->MusicSound);
        EXPECT_TRUE(SoundManager::instance->MusicSound->isPlaying());
    }
}

// The traffic network is closed: every waypoint leads on and back, every
// junction offers a way out besides the way in, and only the two ramps'
// junctions have signals.
TEST(HighwayWorld, TheTrafficNetworkIsClosedWithSignalsOnlyAtTheRamps) {
    Harness h = HighwayHarness(0, 0);
    h.Step();
    GameObject* net = h.find("TrafficNetwork");
    ASSERT_TRUE(net);
    int nodes = 0, signalled = 0;
    for (const auto& n : net->GetComponentsInChildren<Node>()) {
        ++nodes;
        EXPECT_TRUE(n->nextNode && n->previousNode) << n->parentPath << "/" << n->name();
    }
    for (const auto& w : net->GetComponentsInChildren<WaysControl>()) {
        EXPECT_GE(w->ways, 2) << w->name();
        if (w->TCActive) {
            ++signalled;
            EXPECT_TRUE(w->name() == "J1" || w->name() == "J2") << w->name();
        }
    }
    EXPECT_GT(nodes, 600);
    EXPECT_EQ(signalled, 2);
}

// A Highway failure shows the failure screen and logs no analytics event,
// with the network up.
TEST(HighwayWorld, AFailureLogsNoAnalyticsEvent) {
    const fs::path file =
        fs::temp_directory_path() / ("busgame-highway-analytics-" + std::to_string(getpid()));
    fs::remove(file);
    Application::ForceReachability(true);
    {
        Harness h = HighwayHarness(1, 1);
        h.Step();
        Analytics::SetFile(file.string());
        GameplayScript::instance->Lifecycle().GameOver();
        h.RunFor(2.5f);
        EXPECT_TRUE(GameplayScript::instance->Lifecycle().GameOverPanel->activeInHierarchy());
        Analytics::SetFile("");
    }
    Application::ForceReachability(std::nullopt);
    std::ifstream in(file);
    std::string line;
    EXPECT_FALSE(std::getline(in, line)) << "logged: " << line;
    fs::remove(file);
}
