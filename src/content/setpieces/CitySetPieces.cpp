#include "content/setpieces/CitySetPieces.h"
#include "content/setpieces/BrokenDownTruck.h"
#include "content/setpieces/PopupProps.h"
#include "content/setpieces/SeeThrough.h"
#include "platform/core/GameObject.h"

// Everything stands on the grass outside the ring road's outer sidewalks
// (the ring runs at 400 m with a 12 m carriageway), where neither traffic
// nor people go, in view of the levels that start on the ring.
void BuildCitySetPieces(GameObject* environment) {
    using PopupProps::Kind;
    SeeThrough::SetLayerPairs(); // buildings and tree crowns are marked see-through
    GameObject* g = GameObject::Create("SetPieces", environment);
    // Roadworks on the south verge, passed by level 1.
    PopupProps::Row(Kind::Cone, g, {-330, 0, -413}, 90, 8, 4.f);
    PopupProps::Row(Kind::Crate, g, {-290, 0, -415}, 90, 3, 1.6f);
    // A farm stall on the west verge, passed by level 2.
    PopupProps::Row(Kind::HayBale, g, {-414, 0, -260}, 0, 4, 1.8f);
    PopupProps::Row(Kind::Fence, g, {-417, 0, -270}, 0, 6, 2.5f);
    BuildBrokenDownTruck(g, {-415, 0, 40}, 0);
    // A second truck on the east verge, passed by level 3.
    BuildBrokenDownTruck(g, {415, 0, -220}, 180, Color::Hex(0xb03a2f));
}
