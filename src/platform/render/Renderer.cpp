/*
 * Keeps the scene's RenderRegistry in step with its renderers, cameras and lights, finds the main
 * camera from that registry, and holds the graphics quality level. Without a scene there is no
 * registry, and the enable, disable and reserve steps leave it at that.
 */
#include "platform/render/Renderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/RenderRegistry.h"
#include <algorithm>

Ref<Camera> Camera::main() {
    Ref<Camera> tagged, any;
    Scene* s = Engine::Get().activeScene();
    if (RenderRegistry* reg = RenderRegistry::Of(s))
        for (Camera* c : reg->cameras()) {
            // The first tagged camera in registry order wins, and the first of any tag is the
            // fallback; with no camera listed the result is empty.
            if (!tagged && c->gameObject()->tag == "MainCamera") tagged = Ref<Camera>(c);
            if (!any) any = Ref<Camera>(c);
        }
    return tagged ? tagged : any;
}

// Listed while enabled on an active object (the enable and disable steps).
void MeshRenderer::OnEnable() {
    if (auto* reg = RenderRegistry::Of(gameObject()->scene())) reg->Add(this);
}
void MeshRenderer::OnDisable() {
    // RenderList::Gather resets this flag just for listed renderers, so one leaving the list would
    // otherwise keep reading visible.
    isVisible = false;
    if (auto* reg = RenderRegistry::Of(gameObject()->scene())) reg->Remove(this);
}
void Camera::OnEnable() {
    if (auto* reg = RenderRegistry::Of(gameObject()->scene())) reg->Add(this);
}
void Camera::OnDisable() {
    if (auto* reg = RenderRegistry::Of(gameObject()->scene())) reg->Remove(this);
}
void Light::OnEnable() {
    if (auto* reg = RenderRegistry::Of(gameObject()->scene())) reg->Add(this);
}
void Light::OnDisable() {
    if (auto* reg = RenderRegistry::Of(gameObject()->scene())) reg->Remove(this);
}
// A pooled copy's, made ahead of its spawn: the registry keeps room for it.
void MeshRenderer::Reserve() {
    if (auto* reg = RenderRegistry::Of(gameObject()->scene())) reg->MakeRoomFor(this);
}
void Camera::Reserve() {
    if (auto* reg = RenderRegistry::Of(gameObject()->scene())) reg->MakeRoomFor(this);
}
void Light::Reserve() {
    if (auto* reg = RenderRegistry::Of(gameObject()->scene())) reg->MakeRoomFor(this);
}

namespace {
int quality = 1;
}
int QualitySettings::GetQualityLevel() {
    return quality;
}
void QualitySettings::SetQualityLevel(int level) {
    if (level < 0 || level > 2) {
        Log::Warning("quality level " + std::to_string(level) + " out of range; clamped");
        // A level of 5 is stored as 2 and -1 as 0, so readers get 0 to 2.
        level = std::clamp(level, 0, 2);
    }
    quality = level;
}
