/*
 * A collider that adds a radius and reports the sphere kind.
 */
#pragma once
#include "platform/physics/Collider.h"

class SphereCollider : public Collider {
    COMPONENT(SphereCollider)
public:
    float radius = 0.5f;
    Kind kind() const override { return Kind::Sphere; }
};
