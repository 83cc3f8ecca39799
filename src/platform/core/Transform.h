#pragma once
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class GameObject;

// Position, rotation and scale of one game object, relative to its parent.
// World values are cached. A local write that changes a value, and a change of
// parent, mark the transform and its whole subtree dirty; a read of a clean
// transform returns the cached pose without visiting the parent, a dirty one is
// rebuilt from the parent's pose. Writing the same value dirties nothing, so
// resting objects stay clean. Main thread only.
class Transform : public Object {
public:
    explicit Transform(GameObject* owner) : gameObject_(owner) {}

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalPosition(Vector3 v);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 v);

    // Brings the world pose up to date and returns the stamp of its build:
    // while the stamp stays the same, so do the world pose and matrices; a new
    // stamp means the pose was rebuilt (perhaps to the same values). Never 0.
    uint64_t PoseStamp() const { return Cached().stamp; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* parent() const;
    int childCount() const;
    Transform* GetChild(int i) const;

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(Quaternion world);
    // Both world values for the price of one pose check.
    void GetPositionAndRotation(Vector3& position, Quaternion& rotation) const;
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quat::Euler(e)); }
    Vector3 localEulerAngles() const { return Quat::ToEuler(localRotation_); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quat::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(Vector3 f) { SetRotation(Quat::LookRotation(f)); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 up = Vec3::up);
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }

private:
    friend class GameObject;
    // The world pose and what it was built from.
    struct World {
        Vector3 localPosition{0}, localScale{1};
        Quaternion localRotation{1, 0, 0, 0};
        const Transform* parent = nullptr;
        uint64_t stamp = 0; // names this build; 0 = never built
        Vector3 position{0}, scale{1};
        Quaternion rotation{1, 0, 0, 0};
        // The matrices, built when first asked for: a pose read needs the
        // parent's matrix, never its own.
        bool hasMatrix = false, hasInverse = false;
        Matrix4 matrix{1.f};
        Matrix4 inverse{1.f};
    };
    const World& Cached() const;
    // Marks this transform and its subtree for a rebuild; a dirty node's
    // subtree is dirty already, so the walk stops there. GameObject calls it
    // when the parent changes.
    void MarkDirty();
    // The world matrix of a pose Cached() has just checked, parents included.
    const Matrix4& Matrix() const;
    const Matrix4& Inverse() const;

    GameObject* gameObject_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    mutable bool dirty_ = true;
    mutable World world_;
};
