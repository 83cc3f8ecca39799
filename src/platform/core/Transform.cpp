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

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = glm::translate(Matrix4(1.f), localPosition) * glm::mat4_cast(localRotation) *
                glm::scale(Matrix4(1.f), localScale);
    if (const Transform* p = parent()) return p->localToWorldMatrix() * m;
    return m;
}

Matrix4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::position() const {
    if (const Transform* p = parent()) return p->TransformPoint(localPosition);
    return localPosition;
}

void Transform::SetPosition(Vector3 world) {
    if (const Transform* p = parent())
        localPosition = p->InverseTransformPoint(world);
    else
        localPosition = world;
}

Quaternion Transform::rotation() const {
    if (const Transform* p = parent()) return p->rotation() * localRotation;
    return localRotation;
}

void Transform::SetRotation(Quaternion world) {
    if (const Transform* p = parent())
        localRotation = glm::normalize(glm::inverse(p->rotation()) * world);
    else
        localRotation = glm::normalize(world);
}

Vector3 Transform::lossyScale() const {
    if (const Transform* p = parent()) return p->lossyScale() * localScale;
    return localScale;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.f));
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.f));
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    return glm::inverse(rotation()) * world;
}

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

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - position();
    if (glm::dot(d, d) > 1e-12f) SetRotation(Quat::LookRotation(d, up));
}
