#pragma once
#include "platform/core/SceneManager.h"

// A drivable test track: flat ground, a straight road, a ramp, a slalom of
// cones, a timing gate, one bus with the chase camera and the on-screen
// controls, and a sun. Listed in the build as "TestTrack".
SceneEntry TestTrackScene();
