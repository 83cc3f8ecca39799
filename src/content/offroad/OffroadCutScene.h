#pragma once
#include "platform/core/Math.h"
#include <vector>

class GameObject;
class GameplayScript;

// "CutScene" in the first level's group: a camera flight over the level's
// route, `route` from the start to the final stop (10 s high over it, then a
// short low shot onto the bus waiting at the start), a SKIP button; it hides
// the driving interface while it runs.
GameObject* BuildOffroadCutScene(GameObject* levelGroup, const std::vector<Vector3>& route,
                                 GameplayScript& gs);
