/*
 * Sets up clear daylight by creating a sun and writing the ambient light, fog and skybox into the
 * global render settings.
 */
#include "content/city/DaySky.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

Light* BuildDaySky() {
    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetLocalRotation(Quat::Euler(48, -35, 0));
    auto* light = sun->AddComponent<Light>();
    light->color = Color::Hex(0xfff4e0);
    light->intensity = 1.05f;
    // These settings are global, so they replace earlier values and outlast this call; only the
    // sun is returned.
    RenderSettings::ambientLight = Color(0.42f, 0.45f, 0.5f);
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::Hex(0xc4d4e4);
    RenderSettings::fogDensity = 0.0022f;
    auto sky = std::make_shared<Material>();
    sky->name = "Sky";
    sky->SetFloat("_Rotation", 20.f);
    sky->SetFloat("_Exposure", 1.05f);
    RenderSettings::skybox = sky;
    return light;
}
