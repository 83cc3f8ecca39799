/*
 * Reads a scene's map and then its levels in number order, giving up at the first failure but
 * keeping what was already read.
 */
#include "content/level/LevelSet.h"

namespace LevelData {
bool LoadLevelSet(const std::string& folder, int count, std::optional<Map>& map,
                  std::vector<Level>& levels, std::string& error, Traffic traffic) {
    map = LoadMap(folder + "map.json", &error, traffic);
    for (int n = 1; map && n <= count; ++n) {
        auto level = LoadLevel(folder + "level" + std::to_string(n) + ".json", &error);
        if (!level) break;
        levels.push_back(*level);
    }
    // Counts the whole vector, so `levels` must come in empty.
    return map && int(levels.size()) == count;
}
} // namespace LevelData
