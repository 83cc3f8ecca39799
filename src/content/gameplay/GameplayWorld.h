#pragma once
#include "app/ModeTable.h"
#include "platform/core/GameObject.h"

class GameplayScript;

// The gameplay scene's lights, skies, weather effects and sound sets; sets
// the controller's fields for them.
void BuildLightsAndWeather(GameplayScript& gs);
// The radio plays the tracks of `mode`.
void BuildGameplaySounds(GameplayScript& gs, GameMode mode);
// The chase camera rig ("DriveCameraRig") with its lens ("DriveCameraView").
GameObject* BuildChaseCamera(GameplayScript& gs);
