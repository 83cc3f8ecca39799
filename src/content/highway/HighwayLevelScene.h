#pragma once
#include <memory>

class Scene;
struct HighwayLoad;

// "HighwayLevel" + N: the motorway world, the seven player buses, the five
// Highway levels (each scene holds them all, so whichever index the saved
// state names plays), traffic at motorway speeds with police, the people at
// the stops, the dashboard, the minimap, the pause/result/failure screens,
// weather and sound. A level file that cannot be read leaves a scene that says
// so and offers the way home. `load` is the scene's preparation
// (PrepareHighwayLoad), made here when the load did not prepare it.
void BuildHighwayLevelScene(Scene& scene, std::shared_ptr<HighwayLoad> load);
