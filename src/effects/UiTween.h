#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Graphic.h"
#include <string>

// Small tweens of user-interface values, as timed routines on scaled time.
namespace UiTween {
// Eases an image's fill amount from where it is to `target` (in-out sine).
Routine FillTo(Ref<Image> image, float target, float seconds);
// Reveals `finalText` left to right over `seconds`; the characters not yet
// revealed show random numerals.
Routine ScrambleTo(Ref<Text> label, std::string finalText, float seconds);
float EaseInOutSine(float t);
} // namespace UiTween
