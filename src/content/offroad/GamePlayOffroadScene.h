#pragma once
#include <memory>

class Scene;
struct OffroadLoad;

// "GamePlayOffroad": the terrain with its tracks, river, woods, village,
// farm and pass, the seven player buses, the five Offroad levels (the first
// opens with its cut scene), the dashboard, minimap and screens, weather and
// sound, and the ground's grip by surface and weather. No traffic. A level
// file that cannot be read leaves a scene that says so. `load` is the scene's
// preparation (PrepareOffroadLoad), made here when the load did not prepare it.
void BuildGamePlayOffroadScene(Scene& scene, std::shared_ptr<OffroadLoad> load);
