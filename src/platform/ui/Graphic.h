#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <string>

// Something drawn in the user interface: a colour and whether it takes touches.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

// Shapes the user interface can draw without image files.
enum class ImageShape { Rect, Rounded, Circle, Ring, Triangle, Star, Icon };

class Image : public Graphic {
    COMPONENT(Image)
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    ImageShape shape = ImageShape::Rect;
    std::string sprite; // a named procedural picture (icon, avatar, logo); empty: the shape
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float cornerRadius = 12.f;

    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float v);

private:
    float fillAmount_ = 1.f;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
    COMPONENT(Text)
public:
    std::string text;
    int fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;     // break lines at spaces to fit the width
    bool bestFit = false; // shrink the size until the text fits the rectangle
    Text() { raycastTarget = false; }
};
