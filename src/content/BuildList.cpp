/*
 * Builds the table that pairs each scene's name with the function that fills it and, for the
 * heavier scenes, a second function that prepares data beforehand. The prepared data travels as a
 * shared_ptr<void>, so one entry type serves every kind of scene, and the build function casts it
 * back to the type its own prepare function made.
 */
#include "app/SceneCatalogue.h"
#include "content/city/CityPreviewScene.h"
#include "content/gameplay/CityLoad.h"
#include "content/gameplay/GamePlayCityScene.h"
#include "content/highway/HighwayLevelScene.h"
#include "content/highway/HighwayLoad.h"
#include "content/offroad/GamePlayOffroadScene.h"
#include "content/offroad/OffroadLoad.h"
#include "content/scenes/Scenes.h"
#include "content/testtrack/TestTrackScene.h"
#include "content/traffic/TrafficPreviewScene.h"

std::vector<SceneEntry> GameBuildList() {
    // Adapts a builder that takes just the scene to the common signature by dropping the prepared
    // data. The function pointer is captured by value because the returned lambda outlives this
    // call.
    auto plain = [](void (*build)(Scene&)) {
        return [build](Scene& s, std::shared_ptr<void>) { build(s); };
    };
    std::vector<SceneEntry> list;
    list.push_back({SceneCatalogue::Boot, plain(BuildBootScene)});
    list.push_back({SceneCatalogue::Splash, plain(BuildSplashScene)});
    list.push_back({SceneCatalogue::MainMenu, plain(BuildMainMenuScene)});
    list.push_back({SceneCatalogue::GamePlayCity,
                    [](Scene& s, std::shared_ptr<void> prepared) {
                        // The cast is unchecked, so its type must match what the prepare function
                        // below returns; a null pointer stays null.
                        BuildGamePlayCityScene(s, std::static_pointer_cast<CityLoad>(prepared));
                    },
                    [] { return std::shared_ptr<void>(PrepareCityLoad()); }});
    list.push_back({SceneCatalogue::GamePlayOffroad,
                    [](Scene& s, std::shared_ptr<void> prepared) {
                        BuildGamePlayOffroadScene(s,
                                                  std::static_pointer_cast<OffroadLoad>(prepared));
                    },
                    [] { return std::shared_ptr<void>(PrepareOffroadLoad()); }});
    // The lambdas do not capture i: the highway entries share the same build and prepare steps and
    // differ only in scene name.
    for (int i = 0; i < SceneCatalogue::HighwayLevelCount; ++i)
        list.push_back({SceneCatalogue::HighwayLevel(i),
                        [](Scene& s, std::shared_ptr<void> prepared) {
                            BuildHighwayLevelScene(s,
                                                   std::static_pointer_cast<HighwayLoad>(prepared));
                        },
                        [] { return std::shared_ptr<void>(PrepareHighwayLoad()); }});
    // Developer scenes, after the game's own.
    list.push_back(TestTrackScene());
    list.push_back(CityPreviewScene());    // developer scene: the city world and minimap
    list.push_back(TrafficPreviewScene()); // developer scene: a junction and the police lights
    return list;
}
