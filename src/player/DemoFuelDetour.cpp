#include "player/DemoFuelDetour.h"
#include "gameplay/GameplayScript.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/minimap/MinimapWorld.h"
#include "platform/physics/Collider.h"

namespace {
// Seconds between new routes from where the bus is.
constexpr float kRouteEvery = 1.f;
} // namespace

void DemoFuelDetour::FindStops(const GameplayScript& gs) {
    looked_ = true;
    const LevelDataScript* level = gs.Run().Level();
    Transform* group = level && level->StartPoint ? level->StartPoint->parent() : nullptr;
    if (group) Look(group->gameObject());
}

// The level's trigger volumes, walked without a list (a demo frame allocates nothing).
void DemoFuelDetour::Look(GameObject* g) {
    if (g->GetComponent<Collider>()) {
        if (g->CompareTag("Fuel") && !fuel_) fuel_ = Ref<GameObject>(g);
        if (g->CompareTag("PickPoint") && !pickUp_) pickUp_ = Ref<GameObject>(g);
    }
    for (int i = 0; i < g->childCount(); ++i) Look(g->GetChild(i));
}

const std::vector<Vector3>* DemoFuelDetour::Route(const GameplayScript& gs, Vector3 bus) {
    if (!looked_) FindStops(gs);
    // Due after the pick-up, until the stop takes the bus (it deactivates its trigger).
    if (!fuel_ || !fuel_->activeInHierarchy() || (pickUp_ && pickUp_->activeInHierarchy()))
        return nullptr;
    const Scene* scene = fuel_->scene();
    const MinimapWorld* world = scene ? scene->GetSystem<MinimapWorld>() : nullptr;
    if (!world) return nullptr;
    sinceRoute_ -= Time::deltaTime;
    if (line_.empty() || sinceRoute_ <= 0.f) {
        world->graph.Route(bus, fuel_->transform().position(), line_);
        sinceRoute_ = kRouteEvery;
    }
    return line_.size() >= 2 ? &line_ : nullptr;
}
