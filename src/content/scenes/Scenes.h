#pragma once
#include "platform/core/SceneManager.h"
#include <vector>

// The game's build list, in build order: boot, splash, the menu, the gameplay
// scenes of the three modes, then developer scenes.
std::vector<SceneEntry> GameBuildList();

// Scene builders.
void BuildBootScene(Scene& scene);
void BuildSplashScene(Scene& scene);
void BuildMainMenuScene(Scene& scene);
void BuildGameplayPlaceholder(Scene& scene);
