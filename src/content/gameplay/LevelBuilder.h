#pragma once
#include "content/level/LevelData.h"
#include "platform/core/GameObject.h"
#include <vector>

class RoadGraph;

// One level group built from its layout: the children the gameplay addresses
// by index (0 start point, 1 first leg, 2 pick-up stop, 3 second leg,
// 4 second destination, 5 third leg, 6 third destination), then the fuel stop,
// the final stop, the advertisement point and the checkpoints. The group
// starts inactive; route arrows follow the road graph.
struct BuiltLevel {
    GameObject* group = nullptr;
    Transform* startPoint = nullptr;
    Transform* finishPoint = nullptr;
    GameObject* firstTarget = nullptr;
};

// Which stops each leg runs between: the second leg ends at the fuel stop only
// where a third leg follows it.
BuiltLevel BuildLevelGroup(const LevelData::Level& level, bool thirdLegAfterFuel,
                           GameObject* parent, const RoadGraph& graph);

// Positions along `route` every `spacing` metres, with the heading there.
std::vector<LevelData::Pose> ArrowPoses(const std::vector<Vector3>& route, float spacing);
