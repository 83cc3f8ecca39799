/*
 * Each frame these HUD behaviours read device, vehicle, input or button state and write it to
 * widgets. The two safe-area ones share ScaleOf, which converts screen pixels to canvas units
 * before an inset is applied. SafeAreaShift captures its starting position in Start, and its
 * Update builds every later placement from that. A widget reference that is not set is skipped.
 */
#include "gameplay/HudWidgets.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/vehicle/DriverInput.h"
#include "platform/vehicle/VehicleController.h"
#include <cmath>

namespace {
// Screen pixels per reference pixel of the canvas `g` is drawn on.
float ScaleOf(GameObject* g) {
    // The nearest canvas wins, starting with `g` itself; with none the scale is 1. The floor of
    // 0.001 keeps the callers' division away from zero.
    Ref<Canvas> canvas;
    for (; g && !canvas; g = g->parent()) canvas = g->GetComponent<Canvas>();
    if (!canvas) return 1.f;
    return std::max(1e-3f, UiLayout::CanvasScale(
                               *canvas, Vector2(float(Screen::width), float(Screen::height))));
}
} // namespace

void SafeAreaFitter::Update() {
    auto rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    float k = ScaleOf(gameObject());
    const ScreenInsets& in = Screen::safeInsets;
    rt->Stretch(in.left / k, in.bottom / k, in.right / k, in.top / k);
}

void SafeAreaShift::Start() {
    if (auto rt = gameObject()->GetComponent<RectTransform>()) base_ = rt->anchoredPosition;
}

void SafeAreaShift::Update() {
    auto rt = gameObject()->GetComponent<RectTransform>();
    if (!rt) return;
    float k = ScaleOf(gameObject());
    const ScreenInsets& in = Screen::safeInsets;
    Vector2 a = rt->anchorMin;
    // Insets of 40 left and 20 right move x by +40 at anchor 0, -20 at anchor 1 and +10 at 0.5.
    // Adding to base_, not to the current position, stops the shift from growing each frame.
    rt->anchoredPosition =
        base_ +
        Vector2(in.left * (1.f - a.x) - in.right * a.x, in.bottom * (1.f - a.y) - in.top * a.y) / k;
}

std::string DriveCluster::GearName(const VehicleController& v) {
    if (!v.engineRunning) return "P";
    if (v.currentGear < 0) return "R";
    if (v.speed < 0.5f && v.throttleInput <= 0.f) return "N";
    return std::to_string(v.currentGear);
}

void DriveCluster::Update() {
    VehicleController* v = VehicleController::activePlayerVehicle.get();
    if (!v) return;
    if (speedText) speedText->text = std::to_string(int(std::lround(v->speed)));
    if (gearText) gearText->text = GearName(*v);
    if (speedArc) speedArc->SetFillAmount(Mathf::Clamp01(v->speed / fullScale) * 0.75f);
}

namespace {
void Light(const Ref<Image>& img, bool on, float idle, float lit) {
    if (img) img->color.a = on ? lit : idle;
}
} // namespace

void PedalLights::Update() {
    DriverInput in = DriverInput::Read();
    Light(gas, in.throttle > 0.05f, idleAlpha, litAlpha);
    Light(brake, in.brake > 0.05f, idleAlpha, litAlpha);
    Light(handbrake, in.handbrake, idleAlpha, litAlpha);
}

void MarkWhenLocked::Update() {
    // Equal flags mean the mark is in the wrong state, so SetActive runs only on a change.
    if (button && mark && mark->activeSelf() == button->interactable)
        mark->SetActive(!button->interactable);
}
