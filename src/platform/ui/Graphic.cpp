/*
 * Clamps an image's fill to 0..1 before storing it.
 */
#include "platform/ui/Graphic.h"

void Image::SetFillAmount(float v) {
    fillAmount_ = Mathf::Clamp01(v);
}
