// "SetPieces": what the levels' routes pass: the farm's windmill and the
// toll barrier at the foot of the pass (both started by the bus driving in),
// a lorry broken down in the valley, a parked pickup, cones at the ford and
// crates by the village.
#include "content/city/CityMeshes.h"
#include "content/offroad/OffroadLayout.h"
#include "content/offroad/OffroadLoad.h"
#include "content/offroad/OffroadWorld.h"
#include "content/setpieces/AnimatedPieces.h"
#include "content/setpieces/BrokenDownTruck.h"
#include "content/setpieces/PopupProps.h"
#include "platform/core/GameObject.h"

namespace OffroadParts {
void BuildTrackSetPieces(const OffroadLoad& load, GameObject* root) {
    using PopupProps::Kind;
    GameObject* g = GameObject::Create("SetPieces", root);
    // Level 1 passes the windmill on the farm track; level 5 the barrier.
    AnimatedPieces::Windmill(g, OnGround(load, -350, -175), 290, OnGround(load, -392, -118));
    AnimatedPieces::Barrier(g, OnGround(load, 380, 150), 59, 6.5f);
    BuildBrokenDownTruck(g, OnGround(load, 395, -85), 0);
    const float fx = OffroadLayout::RiverX(OffroadLayout::kFordZ);
    PopupProps::Row(Kind::Cone, g, OnGround(load, fx - 30, OffroadLayout::kFordZ - 6), 90, 6, 3.f);
    PopupProps::Row(Kind::Crate, g, OnGround(load, -462, 110), 90, 3, 1.5f);
    PopupProps::Row(Kind::HayBale, g, OnGround(load, -405, -40), 10, 3, 1.9f);
}
} // namespace OffroadParts
