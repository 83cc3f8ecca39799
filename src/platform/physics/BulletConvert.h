#pragma once
#include "platform/core/Math.h"
#include <LinearMath/btTransform.h>

// Physics-private: conversions between the engine's math types and the
// physics library's. Only physics .cpp files include this.

inline btVector3 Bt(Vector3 v) {
    return {v.x, v.y, v.z};
}

inline btQuaternion Bt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}

inline btTransform Bt(Vector3 p, Quaternion q) {
    return btTransform(Bt(q), Bt(p));
}

inline Vector3 Gl(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

inline Quaternion Gl(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
