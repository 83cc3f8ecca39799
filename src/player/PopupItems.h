#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <vector>

// A prop by the road (crate, hay bale, fence, cone) that bursts when the
// player bus hits it: one of its reused effect objects shows above the point
// of contact for 2 s, and further hits in that time show nothing.
class PopupItems : public Behaviour {
    COMPONENT(PopupItems)
public:
    std::vector<Ref<GameObject>> HitParticle;
    float yOffset = 5.f;
    bool CanCollid = true;

    void OnCollisionEnter(const Collision& collision) override;

private:
    Routine Burst(Vector3 contact);
};
