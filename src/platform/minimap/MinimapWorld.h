#pragma once
#include "platform/core/Scene.h"
#include "platform/minimap/RoadGraph.h"
#include <vector>

// What the minimap knows of a scene: the road network routes run on and the
// road centre lines it draws. Filled by the scene builder.
class MinimapWorld : public SceneSystem {
public:
    RoadGraph graph;
    std::vector<std::vector<Vector3>> roadLines;
    std::vector<float> roadWidths;
    // Ground rectangles drawn under the roads (centre and x-z size).
    struct Area {
        enum class Kind { Building, Park };
        Vector3 centre{0, 0, 0};
        Vector2 size{0, 0};
        Kind kind = Kind::Building;
    };
    std::vector<Area> areas;
    Vector3 mapMin{-500, 0, -500}, mapMax{500, 0, 500};

    // The world of the scene being built or played, created empty on first use.
    static MinimapWorld& Get();
};
