#include "platform/ui/Selectable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphemes.h"
#include "platform/ui/RectTransform.h"
#include <algorithm>
#include <cmath>

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (const GameObject* g = gameObject(); g; g = g->parent())
        if (auto cg = g->GetComponent<CanvasGroup>())
            if (cg->enabled() && (!cg->interactable || !cg->blocksRaycasts)) return false;
    return true;
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

void InputField::SetText(const std::string& t) {
    // The limit counts characters as the player sees them: a cut never
    // splits a letter from its accent, an emoji sequence or a flag.
    std::string v =
        characterLimit > 0 ? t.substr(0, Graphemes::Prefix(t, size_t(characterLimit))) : t;
    if (v == text_) return;
    text_ = v;
    if (textComponent) textComponent->text = text_;
    onValueChanged.Invoke(text_);
}

void InputField::Append(const std::string& t) {
    SetText(text_ + t);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    SetText(text_.substr(0, i));
}
