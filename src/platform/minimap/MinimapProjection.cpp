/*
 * Does the flat geometry of the map: converting between ground and pixels, choosing the zoom, and
 * cutting lines or points to the visible region. Follow and Fit build a projection that ToMap and
 * ToWorld then apply in opposite directions. The clip works on pixels that ToMap has already
 * produced. For a circle, its radius is half the rectangle's smaller side.
 */
#include "platform/minimap/MinimapProjection.h"

// Turns the offset from focus counterclockwise by heading, then scales it. With heading 90, a
// point 10 m east has d = (10, 0) and becomes (0, 10), straight up.
Vector2 MinimapProjection::ToMap(Vector3 world) const {
    float a = heading * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    Vector2 d{world.x - focus.x, world.z - focus.z};
    return centre + Vector2(d.x * c - d.y * s, d.x * s + d.y * c) * pixelsPerMetre;
}

// Undoes ToMap's steps in reverse order, with the opposite rotation. Height is lost on the map, so
// the result takes focus.y; pixelsPerMetre must not be zero.
Vector3 MinimapProjection::ToWorld(Vector2 pixel) const {
    float a = heading * Mathf::Deg2Rad, c = std::cos(a), s = std::sin(a);
    Vector2 q = (pixel - centre) / pixelsPerMetre;
    return {focus.x + q.x * c + q.y * s, focus.y, focus.z - q.x * s + q.y * c};
}

MinimapProjection MinimapProjection::Follow(const UiRect& r, Vector3 focus, float heading,
                                            float metresAcross) {
    MinimapProjection p;
    p.centre = r.centre();
    p.focus = focus;
    p.heading = heading;
    // The floor prevents division by zero. A 200 by 300 rectangle showing 400 m gives 0.5 pixels
    // per metre.
    p.pixelsPerMetre = std::min(r.w, r.h) / std::max(metresAcross, 1e-3f);
    return p;
}

MinimapProjection MinimapProjection::Fit(const UiRect& r, Vector3 mn, Vector3 mx) {
    MinimapProjection p;
    p.centre = r.centre();
    p.focus = (mn + mx) * 0.5f;
    float w = std::max(mx.x - mn.x, 1e-3f), h = std::max(mx.z - mn.z, 1e-3f);
    // The smaller scale fits both axes: 1000 by 500 m in 200 by 200 pixels gives min(0.2, 0.4) =
    // 0.2.
    p.pixelsPerMetre = std::min(r.w / w, r.h / h);
    return p;
}

float MinimapProjection::HeadingOf(Vector3 d) {
    // x comes first so that the angle starts at +Z and grows towards +X: (1, 0, 0) gives 90.
    return std::atan2(d.x, d.z) * Mathf::Rad2Deg;
}

MinimapClip MinimapClip::Inset(float d) const {
    MinimapClip c = *this;
    // Capped at half a side so the size can't turn negative: 30 off a 40 wide rectangle becomes
    // 20, leaving width 0.
    float m = std::min({d, rect.w * 0.5f, rect.h * 0.5f});
    c.rect = {rect.x + m, rect.y + m, rect.w - 2.f * m, rect.h - 2.f * m};
    return c;
}

bool MinimapClip::Contains(Vector2 p) const {
    if (shape == Shape::Circle) {
        float r = std::min(rect.w, rect.h) * 0.5f;
        return glm::length(p - rect.centre()) <= r;
    }
    return p.x >= rect.x && p.x <= rect.x + rect.w && p.y >= rect.y && p.y <= rect.y + rect.h;
}

// Narrows the range t0..t1 of a + d * t that lies inside; a and b stay untouched when it returns
// false.
bool MinimapClip::ClipSegment(Vector2& a, Vector2& b) const {
    Vector2 d = b - a;
    float t0 = 0.f, t1 = 1.f;
    if (shape == Shape::Circle) {
        float r = std::min(rect.w, rect.h) * 0.5f;
        Vector2 f = a - rect.centre();
        float A = glm::dot(d, d), B = 2.f * glm::dot(f, d), C = glm::dot(f, f) - r * r;
        // A segment with almost no length would divide by nearly zero below, so it is tested as a
        // point.
        if (A <= 1e-12f) return C <= 0.f;
        float disc = B * B - 4.f * A * C;
        if (disc < 0.f) return false;
        float sq = std::sqrt(disc);
        t0 = std::max(t0, (-B - sq) / (2.f * A));
        t1 = std::min(t1, (-B + sq) / (2.f * A));
    } else {
        // Liang-Barsky against the four edges.
        const float p[4] = {-d.x, d.x, -d.y, d.y};
        // Negative p means the line enters across that edge, positive that it leaves. For x from
        // -50 to 150 in a rectangle spanning 0 to 100, t0 = 0.25 and t1 = 0.75.
        const float q[4] = {a.x - rect.x, rect.x + rect.w - a.x, a.y - rect.y,
                            rect.y + rect.h - a.y};
        for (int i = 0; i < 4; ++i) {
            // Parallel to this edge: there is no crossing, so the segment is either wholly outside
            // it or not limited by it.
            if (p[i] == 0.f) {
                if (q[i] < 0.f) return false;
                continue;
            }
            float t = q[i] / p[i];
            if (p[i] < 0.f)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
    }
    if (t0 > t1) return false;
    // Both new ends are measured from the old a, which the next line overwrites.
    Vector2 start = a;
    a = start + d * t0;
    b = start + d * t1;
    return true;
}

Vector2 MinimapClip::ClampInside(Vector2 p) const {
    if (shape == Shape::Circle) {
        float r = std::min(rect.w, rect.h) * 0.5f;
        Vector2 c = rect.centre(), d = p - c;
        float len = glm::length(d);
        return len <= r ? p : c + d * (r / len);
    }
    return {Mathf::Clamp(p.x, rect.x, rect.x + rect.w), Mathf::Clamp(p.y, rect.y, rect.y + rect.h)};
}
