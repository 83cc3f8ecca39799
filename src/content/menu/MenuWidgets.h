#pragma once
#include "content/ui/UiFactory.h"
#include <functional>
#include <string>

// Building blocks shared by the menu screens, on top of the UI factory.
namespace MenuWidgets {
using Ui::Palette::Accent;

inline const Color Card = Color::Hex(0x16263d, 0.94f);
inline const Color CardLight = Color::Hex(0x24405f, 0.96f);
inline const Color Gold = Color::Hex(0xffc83d);
inline const Color Sky = Color::Hex(0x3aa0ff);
inline const Color Video = Color::Hex(0x8e44ad);

// A rounded card anchored at `anchor`.
GameObject* Card_(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                  Vector2 size, Color color = Card);
// A full-screen dim layer holding a centred window; returns the window.
GameObject* Dialog(GameObject* parent, const std::string& name, Vector2 windowSize,
                   const std::string& title, GameObject** root = nullptr);
// A bold title label.
Text* Title(GameObject* parent, const std::string& text, Vector2 anchor, Vector2 offset,
            int size = 64);
// A named picture (icon, avatar, logo) of the sprite library.
Image* Icon(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
            Vector2 offset, float size, Color color = Ui::Palette::Text);
// A symbol drawn from the UI font (weather glyphs and the like).
Text* Glyph(GameObject* parent, const std::string& name, const std::string& utf8, Vector2 anchor,
            Vector2 offset, float size, Color color = Ui::Palette::Text);
// A rounded button with an icon above (or left of) its caption.
Button* IconButton(GameObject* parent, const std::string& name, const std::string& sprite,
                   const std::string& caption, Vector2 anchor, Vector2 offset, Vector2 size,
                   std::function<void()> onClick, Color color = CardLight);
// A coin badge: coin icon and a label; returns the label.
Text* CoinBadge(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                const std::string& text = "0");
// A stat row: caption, track and a filled bar; returns the bar.
Image* StatBar(GameObject* parent, const std::string& name, const std::string& caption,
               Vector2 anchor, Vector2 offset, float width);
// A padlock drawn from shapes (the UI font has no lock symbol).
GameObject* Padlock(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 offset,
                    float size, Color color = Gold);
// A selection marker: a gold tick badge on the top-right corner.
GameObject* Marker(GameObject* parent, const std::string& name, Vector2 size);
} // namespace MenuWidgets
