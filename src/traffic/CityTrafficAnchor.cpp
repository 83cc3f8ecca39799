/*
 * Reads the player's bus anew each frame, so one activated late or swapped is picked up; nothing
 * changes until manager and player both exist.
 */
#include "traffic/CityTrafficAnchor.h"
#include "gameplay/GameplayScript.h"
#include "traffic/AIContoller.h"
#include "traffic/CreateAI.h"

void CityTrafficAnchor::Update() {
    auto m = AIContoller::manager;
    auto gs = GameplayScript::instance;
    if (!m || !gs || !gs->Player) return;
    Transform* bus = &gs->Player->transform();
    if (m->player.get() != bus) m->player = Ref<Transform>(bus);
    if (spawner) spawner->transform().SetPosition(bus->position());
}
