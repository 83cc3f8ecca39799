#pragma once
#include "app/ModeTable.h"
#include "content/level/LevelData.h"
#include <string>
#include <vector>

class GameObject;
class GameplayScript;
class RoadGraph;

// What every gameplay scene shows on screen, back to front: the driving
// controls on the chase camera `rig`, the dashboard, the minimap (its route
// display on the controller), the mission and bus overlays, the start,
// pause and result screens; sets the controller's fields for them.
void BuildGameplayInterface(GameplayScript& gs, GameObject* rig);

// The scene a gameplay scene becomes when its level files cannot be read:
// the error (file and field) and the way home.
void BuildLevelLoadError(const std::string& error);

// Under "Levels": one level group per level of the mode (LevelBuilder), its
// record on the controller's list of the mode and its first target on the
// scene's CityStartTargets; the route legs follow `graph`.
void BuildLevels(GameplayScript& gs, GameMode mode, const std::vector<LevelData::Level>& levels,
                 const RoadGraph& graph);
