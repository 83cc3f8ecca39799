#pragma once
#include "platform/ui/UiLayout.h"

class LocalAdNetwork;
class UiDrawList;

// How the local ad network's own panels look on the screen: banners at
// positions 1 (top), 2 (bottom) and 3 (a box at the left), and the
// full-screen interstitial or rewarded panel with a countdown that turns into
// a close button. Drawing and touch handling share these rectangles.
namespace AdPanels {
UiRect Banner(int position, Vector2 screen);
UiRect CloseButton(Vector2 screen);
bool PanelShowing(const LocalAdNetwork& ads);
// The close button is there once the countdown has ended.
bool CloseAvailable(const LocalAdNetwork& ads);
void Draw(const LocalAdNetwork& ads, Vector2 screen, UiDrawList& out);
} // namespace AdPanels
