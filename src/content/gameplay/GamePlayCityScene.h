#pragma once
class Scene;

// "GamePlayCity": the city, the seven player buses, the five City levels, the
// dashboard, the minimap, the pause/result/failure screens, weather and sound.
// A level file that cannot be read leaves a scene that says so and offers
// the way home.
void BuildGamePlayCityScene(Scene& scene);
