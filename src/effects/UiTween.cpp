/*
 * Coroutines that animate a widget over scaled time, one step per frame, and finish by writing the
 * exact final value. Each rechecks its Ref after resuming, since the widget may vanish between
 * frames.
 */
#include "effects/UiTween.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include <cmath>

namespace UiTween {
// Slow at both ends: 0.25 maps to about 0.15 and 0.5 to 0.5.
float EaseInOutSine(float t) {
    return -(std::cos(Mathf::PI * Mathf::Clamp01(t)) - 1.f) * 0.5f;
}

Routine FillTo(Ref<Image> image, float target, float seconds) {
    if (!image) co_return;
    float from = image->fillAmount();
    for (float t = 0.f; t < seconds; t += Time::deltaTime) {
        if (!image) co_return;
        image->SetFillAmount(Mathf::LerpUnclamped(from, target, EaseInOutSine(t / seconds)));
        co_await NextFrame{};
    }
    if (image) image->SetFillAmount(target);
}

// The text is taken by value because the coroutine outlives the call.
Routine ScrambleTo(Ref<Text> label, std::string finalText, float seconds) {
    for (float t = 0.f; t < seconds; t += Time::deltaTime) {
        if (!label) co_return;
        // The settled part grows from the left: halfway through, 8 characters show 4 final ones
        // and 4 random digits.
        size_t shown = size_t(float(finalText.size()) * Mathf::Clamp01(t / seconds));
        std::string text = finalText.substr(0, shown);
        for (size_t i = shown; i < finalText.size(); ++i) text += char('0' + Random::Range(0, 10));
        label->text = text;
        co_await NextFrame{};
    }
    if (label) label->text = finalText;
}
} // namespace UiTween
