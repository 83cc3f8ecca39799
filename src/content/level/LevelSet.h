#pragma once
#include "content/level/LevelData.h"
#include <optional>
#include <string>
#include <vector>

namespace LevelData {
// A scene's level set from `folder` (ending in '/'): "map.json" and
// "level1.json" to "level<count>.json". Stops at the first bad file, with
// `error` naming it and its field; true when all of them were read.
bool LoadLevelSet(const std::string& folder, int count, std::optional<Map>& map,
                  std::vector<Level>& levels, std::string& error, Traffic traffic = Traffic::None);
} // namespace LevelData
