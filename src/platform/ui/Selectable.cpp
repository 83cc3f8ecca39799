/*
 * Holds the input rules of buttons, sliders and text fields. Slider values pass through Clamp
 * before they are stored. Text edits build the new string and caret, then go through
 * InputField::Change, which updates the linked Text component and notifies handlers. The caret is
 * a byte offset that edits and moves shift by whole graphemes.
 */
#include "platform/ui/Selectable.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphemes.h"
#include "platform/ui/RectTransform.h"
#include <algorithm>
#include <cmath>

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the widget's own object and ends at the root; a disabled group is passed
    // over.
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
    // Sorting the bounds lets a slider run backwards, with minValue above maxValue.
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
    // Equal bounds would divide by zero. A reversed range works too: from 10 to 0, the value 7
    // gives (7 - 10) / (0 - 10) = 0.3.
    return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

void InputField::SetText(const std::string& t) {
    // The limit counts characters as the player sees them: a cut never
    // splits a letter from its accent, an emoji sequence or a flag.
    std::string v =
        characterLimit > 0 ? t.substr(0, Graphemes::Prefix(t, size_t(characterLimit))) : t;
    Change(v, v.size());
}

void InputField::Change(std::string t, size_t caret) {
    // The caret moves even when the text stays the same, and before handlers run, so they see both
    // new values.
    caret_ = std::min(caret, t.size());
    if (t == text_) return;
    text_ = std::move(t);
    if (textComponent) textComponent->text = text_;
    onValueChanged.Invoke(text_);
}

void InputField::Insert(const std::string& t) {
    std::string add = t;
    if (characterLimit > 0) {
        size_t have = Graphemes::Count(text_);
        // The text can already exceed a limit that was lowered later; the test keeps the unsigned
        // subtraction from wrapping to a huge room.
        size_t room = have < size_t(characterLimit) ? size_t(characterLimit) - have : 0;
        add = t.substr(0, Graphemes::Prefix(t, room));
    }
    if (add.empty()) return;
    Change(text_.substr(0, caret_) + add + text_.substr(caret_), caret_ + add.size());
}

void InputField::Backspace() {
    if (caret_ == 0) return;
    size_t from = Graphemes::Previous(text_, caret_);
    Change(text_.substr(0, from) + text_.substr(caret_), from);
}

void InputField::Delete() {
    if (caret_ >= text_.size()) return;
    size_t to = Graphemes::Next(text_, caret_);
    Change(text_.substr(0, caret_) + text_.substr(to), caret_);
}

void InputField::MoveCaret(int characters) {
    for (; characters < 0 && caret_ > 0; ++characters) caret_ = Graphemes::Previous(text_, caret_);
    for (; characters > 0 && caret_ < text_.size(); --characters)
        caret_ = Graphemes::Next(text_, caret_);
}
