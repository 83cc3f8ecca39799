/*
 * Fills the boot scene with one object carrying the SceneLoad component.
 */
#include "app/SceneLoad.h"
#include "content/scenes/Scenes.h"
#include "platform/core/GameObject.h"

void BuildBootScene(Scene&) {
    GameObject::Create("SceneLoad")->AddComponent<SceneLoad>();
}
