#pragma once
#include "platform/core/GameObject.h"

class GameplayScript;

// The gameplay scene's lights, skies, weather effects and sound sets; sets
// the controller's fields for them.
void BuildLightsAndWeather(GameplayScript& gs);
void BuildGameplaySounds(GameplayScript& gs);
// The chase camera rig ("DriveCameraRig") with its lens ("DriveCameraView").
GameObject* BuildChaseCamera(GameplayScript& gs);
