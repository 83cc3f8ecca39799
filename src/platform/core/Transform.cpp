/*
 * Computes world poses from local ones on demand. Cached() walks up the parent chain, rebuilds a
 * pose only where its inputs changed, and serves the world getters; Inverse() adds the inverse
 * matrix when it is first needed. World setters convert their argument into the parent's space and
 * write just the local fields, so the next read notices the change by comparison and no dirty flag
 * has to be passed down to children.
 */
#include "platform/core/Transform.h"
#include "platform/core/GameObject.h"
#include <glm/gtc/matrix_transform.hpp>

Transform* Transform::parent() const {
    GameObject* p = gameObject_->parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const {
    return gameObject_->childCount();
}

Transform* Transform::GetChild(int i) const {
    GameObject* c = gameObject_->GetChild(i);
    return c ? &c->transform() : nullptr;
}

// `builds` is shared by all transforms, so each rebuild gets a number no other pose has had. If a
// parent goes from stamp 5 to 9, a child that recorded 5 no longer matches and rebuilds too, even
// with its local values unchanged.
const Transform::World& Transform::Cached() const {
    static uint64_t builds = 0;
    const Transform* p = parent();
    const World* up = p ? &p->Cached() : nullptr;
    const uint64_t upStamp = up ? up->stamp : 0;
    World& w = world_;
    if (w.stamp != 0 && w.parent == p && w.parentStamp == upStamp &&
        w.localPosition == localPosition && w.localRotation == localRotation &&
        w.localScale == localScale)
        return w;
    w.localPosition = localPosition;
    w.localRotation = localRotation;
    w.localScale = localScale;
    w.parent = p;
    w.parentStamp = upStamp;
    const Matrix4 local = glm::translate(Matrix4(1.f), localPosition) *
                          glm::mat4_cast(localRotation) * glm::scale(Matrix4(1.f), localScale);
    if (up) {
        w.matrix = up->matrix * local;
        w.position = Vector3(up->matrix * Vector4(localPosition, 1.f));
        w.rotation = up->rotation * localRotation;
        // A product per axis, which leaves out the shear that a rotated child under an unevenly
        // scaled parent has in its matrix.
        w.scale = up->scale * localScale;
    } else {
        w.matrix = local;
        w.position = localPosition;
        w.rotation = localRotation;
        w.scale = localScale;
    }
    // The old inverse belongs to the previous matrix; Inverse() computes a new one on request.
    w.hasInverse = false;
    w.stamp = ++builds;
    return w;
}

const Matrix4& Transform::Inverse() const {
    const World& w = Cached();
    if (!w.hasInverse) {
        world_.inverse = glm::inverse(w.matrix);
        world_.hasInverse = true;
    }
    return world_.inverse;
}

Matrix4 Transform::localToWorldMatrix() const {
    return Cached().matrix;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return Inverse();
}

Vector3 Transform::position() const {
    return Cached().position;
}

void Transform::SetPosition(Vector3 world) {
    if (const Transform* p = parent())
        localPosition = p->InverseTransformPoint(world);
    else
        localPosition = world;
}

Quaternion Transform::rotation() const {
    return Cached().rotation;
}

void Transform::SetRotation(Quaternion world) {
    if (const Transform* p = parent())
        localRotation = glm::normalize(glm::inverse(p->rotation()) * world);
    else
        localRotation = glm::normalize(world);
}

Vector3 Transform::lossyScale() const {
    return Cached().scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(Cached().matrix * Vector4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(Inverse() * Vector4(world, 1.f));
}

// Undoes the rotation only, so scale does not change the vector's length.
Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return glm::inverse(rotation()) * world;
}

// A local delta is turned by the rotation but not scaled: it stays in world units.
void Transform::Translate(Vector3 delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
    Quaternion q = Quat::Euler(e);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        localRotation = glm::normalize(localRotation * q);
}

// A target within about 1e-6 units gives no usable direction, so the rotation is kept.
void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    if (glm::dot(d, d) > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}
