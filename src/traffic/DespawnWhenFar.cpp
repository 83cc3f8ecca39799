/*
 * Tests distance, then visibility, each frame and destroys the root when neither keeps it; the
 * pending check stops a pedestrian being counted off twice.
 */
#include "traffic/DespawnWhenFar.h"
#include "platform/render/Renderer.h"
#include "traffic/AIContoller.h"

void DespawnWhenFar::Update() {
    auto m = AIContoller::manager;
    if (!m || !m->player || !myRoot || myRoot->isDestroyPending()) return;
    // Squared, without the root: every car asks every frame.
    const Vector3 away = transform().position() - m->player->position();
    // A negative clearDistance skips this test, leaving visibility alone to decide.
    if (clearDistance >= 0.f && glm::dot(away, away) <= clearDistance * clearDistance) return;
    if (myBody && myBody->isVisible) return;
    GameObject::Destroy(myRoot.get());
    if (human) m->currentHumans -= 1;
}
