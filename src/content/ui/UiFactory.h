#pragma once
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include <functional>
#include <string>
#include <vector>

// Builders for the user-interface objects every scene uses. They only create
// objects and set fields; behaviour lives in the components.
namespace Ui {

// Palette shared by all screens.
namespace Palette {
inline const Color Backdrop = Color::Hex(0x0f1b2d);
inline const Color Panel = Color::Hex(0x1d2f4a, 0.96f);
inline const Color Accent = Color::Hex(0xffb300);
inline const Color AccentDark = Color::Hex(0xc77c00);
inline const Color Positive = Color::Hex(0x2e9d4f);
inline const Color Negative = Color::Hex(0xc0392b);
inline const Color Text = Color::Hex(0xf5f7fa);
inline const Color Muted = Color::Hex(0x9fb0c8);
inline const Color Dim = Color(0, 0, 0, 0.6f);
// Modal boxes (pause, results, notices): an opaque sheet in a lighter rim.
inline const Color Sheet = Color::Hex(0x1d2f4a);
inline const Color Rim = Color::Hex(0x5a7cab);
} // namespace Palette

// A canvas root object with its rectangle covering the screen.
GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);

// A rectangle placed by anchor point (0..1 of the parent), pivot at its centre,
// offset and size in reference pixels.
RectTransform* Place(GameObject* go, Vector2 anchor, Vector2 offset, Vector2 size);
// A rectangle that fills its parent, with margins.
RectTransform* Fill(GameObject* go, float margin = 0.f);

GameObject* Panel(GameObject* parent, const std::string& name, Color color, bool fill = true);
Image* AddImage(GameObject* go, Color color, ImageShape shape = ImageShape::Rect);
GameObject* ImageObject(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                        Vector2 size, Color color, ImageShape shape = ImageShape::Rect);
Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
            Vector2 anchor, Vector2 offset, Vector2 size, Color color = Palette::Text,
            TextAnchor align = TextAnchor::MiddleCenter);
// A modal box: a rounded rim with an opaque sheet filling it (child
// "Sheet", first, so the caller's children draw over it). Nothing of the
// scene shows through it, and its edge reads on dark and bright backdrops.
GameObject* FramedBox(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                      Vector2 size);
// A rounded button with a caption child named "Text".
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& caption,
                   Vector2 anchor, Vector2 offset, Vector2 size, std::function<void()> onClick,
                   Color color = Palette::Accent);
// A horizontal bar with children "Background" and "Fill Area/Fill".
Slider* MakeSlider(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                   Vector2 size, Color fill = Palette::Accent, bool interactable = true);
InputField* MakeInputField(GameObject* parent, const std::string& name,
                           const std::string& placeholder, Vector2 anchor, Vector2 offset,
                           Vector2 size, int characterLimit);

// Gives `button` keys (keyboard or gamepad names) that press it as a tap does.
Button* WithKeys(Button* button, std::vector<std::string> keys);
} // namespace Ui
