/*
 * Copies a label's anchors, pivot and offset to a plate each frame and sizes the plate to the
 * measured text.
 */
#include "effects/LabelBacking.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"

void LabelBacking::LateUpdate() {
    auto plate = GetComponent<Image>();
    auto rt = GetComponent<RectTransform>();
    if (!plate || !rt) return;
    const bool shown = label && label->gameObject()->activeInHierarchy() && !label->text.empty();
    // Only the image is switched off, so this component keeps running and can show it again.
    plate->SetEnabled(shown);
    if (!shown) return;
    auto at = label->gameObject()->GetComponent<RectTransform>();
    if (!at) return;
    rt->anchorMin = at->anchorMin;
    rt->anchorMax = at->anchorMax;
    rt->pivot = at->pivot;
    rt->anchoredPosition = at->anchoredPosition;
    const float px = float(label->fontSize);
    if (label->text != measuredText_ || px != measuredPx_ || label->bold != measuredBold_) {
        measuredText_ = label->text;
        measuredPx_ = px;
        measuredBold_ = label->bold;
        measured_ = TextLayout::Measure(label->text, px, label->bold);
    }
    const Vector2 text = measured_;
    // Text 500 wide in a label 300 wide gets a plate of 300 plus padding; the height is not
    // capped.
    rt->sizeDelta = {std::min(text.x, at->sizeDelta.x) + padding.x, text.y + padding.y};
}
