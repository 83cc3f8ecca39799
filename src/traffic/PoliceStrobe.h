#pragma once
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include <vector>

// The strobe clock and brightness fade shared by the sprite and mesh sirens.
// t is seconds since the game started.
namespace PoliceStrobe {
// The whole part of t is even.
bool EvenSecond(double t);
// Lit for one twentieth of a second, dark for the next two.
bool SlotLit(double t);
// Moves the colour's alpha toward `target` by clamp01(rate x dt); rgb stays.
void FadeAlpha(Color& c, float target, float rate, float dt);
// Fades every material of a group.
void FadeAll(const std::vector<MaterialPtr>& group, float target, float rate, float dt);
// One strobe step of a group: up to 1 at rate 50 while lit, down to 0 at rate 10.
void Strobe(const std::vector<MaterialPtr>& group, bool lit, float dt);
// Gives each renderer its own copy of its material (so one car's flash does
// not light every car sharing the template's material), listed in `owned`.
// Copies already there (a recycled car's) are filled again, not made anew.
void OwnMaterials(const std::vector<Ref<MeshRenderer>>& renderers, std::vector<MaterialPtr>& owned);
// Makes those copies ahead into `owned` (a pooled car at rest), leaving the
// renderers alone.
void ReserveMaterials(const std::vector<Ref<MeshRenderer>>& renderers,
                      std::vector<MaterialPtr>& owned);
} // namespace PoliceStrobe
