/*
 * Each frame it tests distance, then visibility, before destroying myRoot; the isDestroyPending
 * check keeps one pedestrian from being subtracted from currentHumans twice.
 */
#include "traffic/DespawnWhenFar.h"
#include "platform/render/Renderer.h"
#include "traffic/AIContoller.h"

void DespawnWhenFar::Update() {
    auto m = AIContoller::manager;
    if (!m || !m->player || !myRoot || myRoot->isDestroyPending()) return;
    if (Vec3::Distance(transform().position(), m->player->position()) <= clearDistance) return;
    if (myBody && myBody->isVisible) return;
    GameObject::Destroy(myRoot.get());
    if (human) m->currentHumans -= 1;
}
