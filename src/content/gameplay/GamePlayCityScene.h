#pragma once
#include <memory>

class Scene;
struct CityLoad;

// "GamePlayCity": the city, the seven player buses, the five City levels, the
// dashboard, the minimap, the pause/result/failure screens, weather and sound.
// A level file that cannot be read leaves a scene that says so and offers
// the way home. `load` is the scene's preparation (PrepareCityLoad), made
// here when the load did not prepare it.
void BuildGamePlayCityScene(Scene& scene, std::shared_ptr<CityLoad> load);
