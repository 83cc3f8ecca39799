#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include <vector>

class Collider;
class GameObject;
class Rigidbody;

// One point of a contact, in world space. `normal` points from the other
// collider towards the receiver (the way the receiver is pushed).
struct ContactPoint {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float separation = 0.f; // negative: penetration depth
};

// What a collision event tells the receiver about the other side.
struct Collision {
    Ref<Collider> collider;     // the other collider
    Ref<GameObject> gameObject; // the other collider's object (its tag: gameObject->tag)
    Ref<Rigidbody> rigidbody;   // the other body, null for static colliders
    std::vector<ContactPoint> contacts;
    // Receiver's velocity minus the other's, taken before the step that made
    // the contact (so an impact still reads its full speed).
    Vector3 relativeVelocity{0, 0, 0};

    const ContactPoint& GetContact(int i) const { return contacts[size_t(i)]; }
    int contactCount() const { return int(contacts.size()); }
};
