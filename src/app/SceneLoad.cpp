/*
 * Loads scene index 1 as soon as its component starts.
 */
#include "app/SceneLoad.h"
#include "platform/core/SceneManager.h"

void SceneLoad::Start() {
    SceneManager::LoadScene(1);
}
