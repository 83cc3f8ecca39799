/*
 * Turns local position, rotation and scale into world values on demand. Local setters only store
 * and mark the subtree dirty; the next world read goes through Cached(), which first brings the
 * parents up to date, then this pose. Matrices and inverses wait until something asks for them.
 * World setters convert into the parent's space and end in the local setters, so there is one path
 * for dirtying.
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

void Transform::MarkDirty() {
    if (dirty_) return;
    dirty_ = true;
    const int n = gameObject_->childCount();
    for (int i = 0; i < n; ++i) gameObject_->GetChild(i)->transform().MarkDirty();
}

// A write that compares equal (0 and -0 alike) dirties nothing: the pose built
// from the equal value stands.
void Transform::SetLocalPosition(Vector3 v) {
    const bool changed = v != localPosition_;
    localPosition_ = v;
    if (changed) MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    const bool changed = q != localRotation_;
    localRotation_ = q;
    if (changed) MarkDirty();
}

void Transform::SetLocalScale(Vector3 v) {
    const bool changed = v != localScale_;
    localScale_ = v;
    if (changed) MarkDirty();
}

const Transform::World& Transform::Cached() const {
    // Shared by all transforms, so two builds never carry the same stamp; the first is 1.
    static uint64_t builds = 0;
    World& w = world_;
    if (!dirty_) return w;
    const Transform* p = parent();
    // Cleans the whole parent chain first, which lets the Matrix() call below run without its own
    // check.
    const World* up = p ? &p->Cached() : nullptr;
    w.localPosition = localPosition_;
    w.localRotation = localRotation_;
    w.localScale = localScale_;
    w.parent = p;
    if (up) {
        // A parent at x = 10 with scale 2 puts local x = 1 at 12. Scale is multiplied axis by
        // axis, ignoring rotation, so under a turned, unevenly scaled parent it can differ from
        // what the matrix does.
        w.position = Vector3(p->Matrix() * Vector4(localPosition_, 1.f));
        w.rotation = up->rotation * localRotation_;
        w.scale = up->scale * localScale_;
    } else {
        w.position = localPosition_;
        w.rotation = localRotation_;
        w.scale = localScale_;
    }
    w.hasMatrix = false;
    w.hasInverse = false;
    w.stamp = ++builds;
    dirty_ = false;
    return w;
}

// Does not look at dirty_: call Cached() first, or the matrix may belong to an old pose.
const Matrix4& Transform::Matrix() const {
    World& w = world_;
    if (!w.hasMatrix) {
        // Translation * rotation * scale, written out.
        Matrix4 local = glm::mat4_cast(w.localRotation);
        // Scaling the columns applies scale before rotation.
        local[0] *= w.localScale.x;
        local[1] *= w.localScale.y;
        local[2] *= w.localScale.z;
        local[3] = Vector4(w.localPosition, 1.f);
        w.matrix = w.parent ? w.parent->Matrix() * local : local;
        w.hasMatrix = true;
    }
    return w.matrix;
}

// Needs non-zero scale on every axis up the chain, since a flattened matrix has no inverse.
const Matrix4& Transform::Inverse() const {
    Cached();
    if (!world_.hasInverse) {
        world_.inverse = glm::inverse(Matrix());
        world_.hasInverse = true;
    }
    return world_.inverse;
}

Matrix4 Transform::localToWorldMatrix() const {
    Cached();
    return Matrix();
}

Matrix4 Transform::worldToLocalMatrix() const {
    return Inverse();
}

Vector3 Transform::position() const {
    return Cached().position;
}

void Transform::SetPosition(Vector3 world) {
    if (const Transform* p = parent())
        SetLocalPosition(p->InverseTransformPoint(world));
    else
        SetLocalPosition(world);
}

Quaternion Transform::rotation() const {
    return Cached().rotation;
}

void Transform::SetRotation(Quaternion world) {
    // Removes the parent's turn from the left; normalising keeps rounding errors from building up
    // over repeated writes.
    if (const Transform* p = parent())
        SetLocalRotation(glm::normalize(glm::inverse(p->rotation()) * world));
    else
        SetLocalRotation(glm::normalize(world));
}

void Transform::GetPositionAndRotation(Vector3& position, Quaternion& rotation) const {
    const World& w = Cached();
    position = w.position;
    rotation = w.rotation;
}

Vector3 Transform::lossyScale() const {
    return Cached().scale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Cached();
    return Vector3(Matrix() * Vector4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(Inverse() * Vector4(world, 1.f));
}

// Undoes rotation only, so length is kept whatever the scale.
Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is turned but not scaled: it stays in world units along this object's axes.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 e, bool worldSpace) {
    Quaternion q = Quat::Euler(e);
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(glm::normalize(localRotation_ * q));
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    // Within about 1e-6 units of the target there is no usable direction, so the rotation stays.
    if (glm::dot(d, d) > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}
