#pragma once
#include <string>

// Names of the scenes the game loads, in build order: 0 boot, 1 splash, then
// the menu and the gameplay scenes. "HighwayLevel" + N holds highway level N.
namespace SceneCatalogue {
inline const std::string Boot = "Boot";
inline const std::string Splash = "Splash";
inline const std::string MainMenu = "MainMenu";
inline const std::string GamePlayCity = "GamePlayCity";
inline const std::string GamePlayOffroad = "GamePlayOffroad";
inline const std::string HighwayLevelStem = "HighwayLevel";
inline constexpr int HighwayLevelCount = 5;
inline std::string HighwayLevel(int n) {
    return HighwayLevelStem + std::to_string(n);
}
} // namespace SceneCatalogue
