#include "effects/ShowroomFraming.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/services/Application.h"
#include "platform/ui/RectTransform.h"
#include <algorithm>
#include <array>
#include <cmath>

namespace {
// How far back from the bus centre the camera must stand, looking at it along
// `t` (unit, camera axes), for every corner of the bus (camera axes, from its
// centre) to lie inside `ndc` (x0, y0, x1, y1); the view's half extents are
// tanX and tanY.
float FitDistance(const std::array<Vector3, 8>& corners, Vector3 t, Vector4 ndc, float tanX,
                  float tanY, float nearClip) {
    // A corner at `o` from the bus centre is at o + D t from the camera; its
    // screen coordinate (o.a + D t.a) / ((o.z + D t.z) tan) moves monotonically
    // towards the area's centre as D grows, so each bound gives a least D.
    float d = 0.f;
    auto bound = [&](const Vector3& o, int axis, float tan, float b, float side) {
        const float k = side * (t[axis] - b * tan * t.z);
        if (k >= 0.f) return; // the centre itself is not inside this bound
        d = std::max(d, side * (b * tan * o.z - o[axis]) / k);
    };
    for (const Vector3& o : corners) {
        bound(o, 0, tanX, ndc.x, -1.f);
        bound(o, 0, tanX, ndc.z, 1.f);
        bound(o, 1, tanY, ndc.y, -1.f);
        bound(o, 1, tanY, ndc.w, 1.f);
        if (t.z > 0.f) d = std::max(d, (nearClip - o.z) / t.z);
    }
    return d;
}
} // namespace

bool ShowroomFraming::Measure(GameObject* bus) {
    // The bus's box in its own frame, from the parts it shows (not the
    // headlight beams while they are off).
    const Matrix4 toBus = bus->transform().worldToLocalMatrix();
    bool any = false;
    Vector3 mn(1e9f), mx(-1e9f);
    for (const Ref<MeshRenderer>& r : bus->GetComponentsInChildren<MeshRenderer>()) {
        if (!r->enabled() || !r->mesh) continue;
        const Matrix4 m = toBus * r->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const Vector3 c((i & 1) ? r->mesh->boundsMax.x : r->mesh->boundsMin.x,
                            (i & 2) ? r->mesh->boundsMax.y : r->mesh->boundsMin.y,
                            (i & 4) ? r->mesh->boundsMax.z : r->mesh->boundsMin.z);
            const Vector3 p(m * Vector4(c, 1.f));
            mn = glm::min(mn, p);
            mx = glm::max(mx, p);
            any = true;
        }
    }
    if (!any) return false;
    measured_ = bus;
    boxMin_ = mn;
    boxMax_ = mx;
    return true;
}

void ShowroomFraming::LateUpdate() {
    GameObject* bus = nullptr;
    for (const Ref<GameObject>& b : buses)
        if (b && b->activeInHierarchy()) {
            bus = b.get();
            break;
        }
    auto cam = GetComponent<Camera>();
    const Vector2 screen(float(Screen::width), float(Screen::height));
    if (!bus || !cam || !frame || !frame->gameObject()->activeInHierarchy() || screen.x <= 0.f ||
        screen.y <= 0.f || !gameObject()->scene()) {
        distance_ = -1.f;
        return;
    }
    if (bus != measured_.get() && !Measure(bus)) return;
    if (screen != laidOutFor_) {
        const auto& nodes = layout_.Build(*gameObject()->scene(), screen);
        auto it = std::find_if(nodes.begin(), nodes.end(),
                               [&](const UiNode& n) { return n.object == frame->gameObject(); });
        if (it == nodes.end()) return;
        frameRect_ = it->ScreenBounds();
        laidOutFor_ = screen;
    }
    const Vector4 ndc(frameRect_.x / screen.x * 2.f - 1.f, frameRect_.y / screen.y * 2.f - 1.f,
                      (frameRect_.x + frameRect_.w) / screen.x * 2.f - 1.f,
                      (frameRect_.y + frameRect_.h) / screen.y * 2.f - 1.f);
    const float tanY = std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float tanX = tanY * screen.x / screen.y;
    // Towards the area's centre, in the camera's frame.
    const Vector3 towards =
        glm::normalize(Vector3((ndc.x + ndc.z) * 0.5f * tanX, (ndc.y + ndc.w) * 0.5f * tanY, 1.f));

    const Quaternion turn = transform().rotation();
    const Quaternion back = glm::inverse(turn);
    const Transform& at = bus->transform();
    const Vector3 centre = at.TransformPoint((boxMin_ + boxMax_) * 0.5f);
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        const Vector3 c((i & 1) ? boxMax_.x : boxMin_.x, (i & 2) ? boxMax_.y : boxMin_.y,
                        (i & 4) ? boxMax_.z : boxMin_.z);
        corners[size_t(i)] = back * (at.TransformPoint(c) - centre);
    }
    const float want = FitDistance(corners, towards, ndc, tanX, tanY, cam->nearClipPlane);
    if (distance_ < 0.f) distance_ = glm::length(transform().position() - centre);
    distance_ = Mathf::Lerp(distance_, want, 1.f - std::exp(-glide * Time::deltaTime));
    transform().SetPosition(centre - turn * towards * distance_);
}
