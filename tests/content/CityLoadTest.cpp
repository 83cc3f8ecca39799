#include "content/gameplay/CityLoad.h"
#include "app/SavedState.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/ui/Graphic.h"
#include "support/Harness.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

// The city's preparation reads the files and bakes the walkable surface on
// a worker; an asynchronous load then gives the scene that surface.
TEST(CityLoad, PreparedOnAWorkerAndAdoptedByTheAsyncLoad) {
    std::shared_ptr<CityLoad> load;
    std::thread worker([&] { load = PrepareCityLoad(); });
    worker.join();
    ASSERT_TRUE(load && load->ok()) << (load ? load->error : "");
    ASSERT_TRUE(load->walkable && load->walkable->ok());
    ASSERT_TRUE(load->roads && !load->roads->roads.empty()); // made once, for world and traffic
    const int polygons = load->walkable->polygonCount();
    EXPECT_GT(polygons, 100);

    Harness h = Harness::InScene("MainMenu");
    h.Step();
    SavedState::ModeName.Set("CityMode");
    AsyncOperation op = SceneManager::LoadSceneAsync("GamePlayCity");
    ASSERT_TRUE(h.RunUntil([&] { return op.isDone(); }, 2.f));
    EXPECT_EQ(h.scene().name(), "GamePlayCity");
    auto* surface = h.scene().GetSystem<NavMeshSurface>();
    ASSERT_TRUE(surface && surface->built());
    EXPECT_EQ(surface->polygonCount(), polygons);
}

// A broken level file leaves a scene that names the file and the field, with
// the way home, instead of a half-built city.
TEST(CityLoad, ABrokenLevelFileShowsTheErrorAndTheWayHome) {
    const fs::path dir =
        fs::temp_directory_path() / ("busgame-cityload-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "levels");
    fs::copy(LevelData::AssetDir() + "/levels/city", dir / "levels/city");
    std::ofstream(dir / "levels/city/level3.json") << R"({"start": {"position": [0, 0]}})";
    const std::string before = LevelData::AssetDir();
    setenv("BUSGAME_ASSET_DIR", dir.c_str(), 1);

    auto load = PrepareCityLoad();
    EXPECT_FALSE(load->ok());
    EXPECT_EQ(load->levels.size(), 2u);
    EXPECT_FALSE(load->walkable) << "nothing is baked for a city that cannot be played";
    EXPECT_NE(load->error.find("level3.json"), std::string::npos) << load->error;
    EXPECT_NE(load->error.find("pickup"), std::string::npos) << load->error;
    {
        Harness h = Harness::InScene("GamePlayCity");
        h.Step();
        auto* error = h.find("Canvas/Error");
        ASSERT_TRUE(error);
        EXPECT_EQ(error->GetComponent<Text>()->text, load->error);
        h.Tap("Canvas/Home");
        ASSERT_TRUE(h.RunUntil([&] { return h.scene().name() == "MainMenu"; }, 2.f));
    }
    setenv("BUSGAME_ASSET_DIR", before.c_str(), 1);
    fs::remove_all(dir);
}
