#pragma once
#include "platform/core/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include <string>

// A widget the player can use. Not interactable: it ignores input and shows
// its disabled look.
class Selectable : public Component {
public:
    bool interactable = true;
    // Usable right now: interactable, active, enabled, and no panel group above
    // it that blocks interaction.
    bool IsInteractable() const;
};

class Button : public Selectable {
    COMPONENT(Button)
public:
    Event<> onClick;
    // Pointer down/up, for hold-to-use buttons.
    Event<> onPointerDown;
    Event<> onPointerUp;
    bool pressed = false;

    // What a tap does: click handlers, when usable. Returns whether it clicked.
    bool Click();
};

class Slider : public Selectable {
    COMPONENT(Slider)
public:
    enum class Direction { LeftToRight, BottomToTop };
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;
    // The fill graphic that grows with the value, and the drag handle (optional).
    Ref<RectTransform> fillRect, handleRect;

    float value() const { return value_; }
    // Clamps to the range; handlers run when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

private:
    float Clamp(float v) const;
    float value_ = 0.f;
};

class InputField : public Selectable {
    COMPONENT(InputField)
public:
    int characterLimit = 0; // 0: no limit
    std::string placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    bool focused = false;
    // Drawn inside the field's rectangle (the placeholder greyed) unless a
    // text component is given, which then shows the text.
    Ref<Text> textComponent;
    int fontSize = 36;
    Color textColor = Color::Black();

    const std::string& text() const { return text_; }
    // Applies the length limit (in characters, not bytes); the caret goes to the end.
    void SetText(const std::string& t);
    // Typing: inserts text at the caret, as far as the limit allows.
    void Insert(const std::string& t);
    // Remove the character (grapheme: a letter with its marks, a whole emoji)
    // before or after the caret.
    void Backspace();
    void Delete();
    // Moves the caret by characters in reading order (negative: back).
    void MoveCaret(int characters);
    void CaretToStart() { caret_ = 0; }
    void CaretToEnd() { caret_ = text_.size(); }
    size_t caret() const { return caret_; } // byte offset into text()
    void EndEdit() { onEndEdit.Invoke(text_); }

private:
    void Change(std::string t, size_t caret);
    std::string text_;
    size_t caret_ = 0;
};

// Drag and pointer events on any rectangle (the drive controls' drag area, a
// hold button made of an image).
class EventTrigger : public Component {
    COMPONENT(EventTrigger)
public:
    Event<> onPointerDown;
    Event<> onPointerUp;
    Event<float, float> onDrag; // delta in reference pixels
    Event<> onEndDrag;
};
