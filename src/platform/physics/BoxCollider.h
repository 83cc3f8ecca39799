/*
 * A collider that holds a box's size and reports Kind::Box.
 */
#pragma once
#include "platform/physics/Collider.h"

class BoxCollider : public Collider {
    COMPONENT(BoxCollider)
public:
    Vector3 size{1, 1, 1};
    Kind kind() const override { return Kind::Box; }
};
