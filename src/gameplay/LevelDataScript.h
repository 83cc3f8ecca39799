#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include <string>

// One level of a gameplay scene. StartPoint's parent is the level group: the
// level's root object, inactive until the level is chosen.
struct LevelDataScript {
    std::string LevelNum;
    float LevelTime = 0.f;
    Ref<Transform> StartPoint;
    Ref<Transform> FinishPoint;
};
