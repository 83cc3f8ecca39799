#include "platform/render/Frustum.h"

Frustum::Frustum(const Matrix4& m) {
    // Rows of the matrix (glm is column-major).
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& p : planes_) p /= glm::length(Vector3(p));
}

bool Frustum::Intersects(Vector3 mn, Vector3 mx) const {
    for (const Vector4& p : planes_) {
        // The box corner furthest along the plane normal.
        Vector3 v(p.x >= 0 ? mx.x : mn.x, p.y >= 0 ? mx.y : mn.y, p.z >= 0 ? mx.z : mn.z);
        if (p.x * v.x + p.y * v.y + p.z * v.z + p.w < 0.f) return false;
    }
    return true;
}

void TransformBounds(const Matrix4& m, Vector3 mn, Vector3 mx, Vector3& outMin, Vector3& outMax) {
    // Arvo's method: centre plus the absolute extents of the rotated axes.
    Vector3 c = (mn + mx) * 0.5f, e = (mx - mn) * 0.5f;
    Vector3 wc = Vector3(m * Vector4(c, 1.f));
    Vector3 we(0.f);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) we[i] += std::abs(m[j][i]) * e[j];
    outMin = wc - we;
    outMax = wc + we;
}
