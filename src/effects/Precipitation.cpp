/*
 * Fills a box with falling drops, built as child objects on the first enable and then moved and
 * reused by LateUpdate. `kind` is read for the look at that first enable, but for speed and drift
 * on every frame, so a later change affects only the motion.
 */
#include "effects/Precipitation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

float Precipitation::FallSpeed() const {
    return kind == Kind::Snow ? 2.5f : kind == Kind::Storm ? 26.f : 18.f;
}

void Precipitation::OnEnable() {
    if (built_) return;
    built_ = true;
    auto mat = std::make_shared<Material>();
    mat->name = kind == Kind::Snow ? "Snowflake" : "Raindrop";
    mat->color = kind == Kind::Snow ? Color(1, 1, 1, 0.9f) : Color(0.75f, 0.82f, 0.95f, 0.45f);
    mat->unlit = true;
    mat->transparent = true;
    MeshPtr mesh = kind == Kind::Snow ? Primitives::Box({0.09f, 0.09f, 0.09f})
                                      : Primitives::Box({0.025f, 0.7f, 0.025f});
    for (int i = 0; i < drops; ++i) {
        GameObject* d = GameObject::Create("Drop", gameObject());
        d->transform().SetLocalPosition({Random::Range(-radius, radius), Random::Range(0.f, height),
                                         Random::Range(-radius, radius)});
        auto* r = d->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->material = mat;
        r->castShadows = false;
    }
}

// The box starts 4 below the camera, so the default height of 22 reaches 18 above it.
void Precipitation::LateUpdate() {
    // The volume follows the camera; drops fall and wrap to the top.
    if (auto cam = Camera::main())
        transform().SetPosition(cam->transform().position() - Vector3(0, 4, 0));
    float fall = FallSpeed() * Time::deltaTime;
    float drift = kind == Kind::Storm  ? 6.f * Time::deltaTime
                  : kind == Kind::Snow ? 0.6f * Time::deltaTime
                                       : 0.f;
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        Transform& t = gameObject()->GetChild(i)->transform();
        Vector3 p = t.localPosition() - Vector3(-drift, fall, 0);
        // Adding the height keeps the overshoot, so drops stay spread: -0.2 becomes 21.8, not 22.
        if (p.y < 0) p.y += height;
        // Drift is never negative, so drops can leave only by the +x side.
        if (p.x > radius) p.x -= 2 * radius;
        t.SetLocalPosition(p);
    }
}
