#pragma once
#include "platform/physics/Collider.h"

// A capsule whose total `height` (caps included) runs along `direction`:
// 0 = X, 1 = Y, 2 = Z.
class CapsuleCollider : public Collider {
    COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;
    Kind kind() const override { return Kind::Capsule; }
};
