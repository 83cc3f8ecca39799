#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"
#include <string>

// A dashboard picture drawn from shapes (bars, discs, rings, triangles), so
// every button shows its own symbol at any size and no font has to hold it.
// `icon` names the picture; with `spriteFrom` set, the picture is the one named
// by that image's sprite (the belt button swaps its sprite), and with
// `colorFrom` set the colour is that image's (the headlight state). `cutout`
// paints the holes (the button's colour).
class HudIcon : public Graphic, public UiSelfDrawing {
    COMPONENT(HudIcon)
public:
    std::string icon;
    Ref<Image> spriteFrom, colorFrom;
    Color cutout = Color::Hex(0x1d2f4a);

    // The names HudIcon can draw; any other name draws a plain disc.
    static bool Knows(const std::string& name);
    void DrawUi(UiDrawList& out, const UiNode& node) const override;

    HudIcon() { raycastTarget = false; }
};
