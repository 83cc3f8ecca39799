#pragma once
#include "platform/ui/UiLayout.h"
#include <array>
#include <optional>
#include <vector>

class LocalAdNetwork;
class Scene;
class UiDrawList;

// How the local ad network's own panels sit on the screen: banners 1 and 2
// in the safe area's top corners (1 left, 2 right), the house ad (3) at a
// side, and the full-screen interstitial or rewarded panel with a countdown
// that turns into a close button. Banners keep clear of the game's interface
// and stay in the top third, off the road ahead; a banner with no room is not
// shown. Drawing, touch handling and tests share these rectangles.
namespace AdPanels {
using Placement = std::array<std::optional<UiRect>, 4>; // by position; 0 unused

// Places the visible banners on a screen whose interface covers `keepClear`.
Placement Place(const std::array<bool, 4>& visible, Vector2 screen, const UiRect& safe,
                const std::vector<UiRect>& keepClear);
// How far down from the top edge a corner banner in its first row reaches.
float TopBannerReach(Vector2 screen);
// The same for the network's banners over a scene's interface, laid out afresh.
Placement PlaceOver(const LocalAdNetwork& ads, const Scene& scene, Vector2 screen);
// Screen rectangles of what the interface draws, but for invisible widgets
// and backgrounds as wide or as tall as the screen; a screen-wide backdrop
// also drops what it dims (it lies behind a modal panel).
std::vector<UiRect> InterfaceRects(const std::vector<UiNode>& nodes, Vector2 screen);
// The same into `out`, whose buffer is reused.
void InterfaceRects(const std::vector<UiNode>& nodes, Vector2 screen, std::vector<UiRect>& out);
// The screen less the device's insets (Screen::safeInsets).
UiRect SafeArea(Vector2 screen);
bool Overlap(const UiRect& a, const UiRect& b);

UiRect CloseButton(Vector2 screen);
bool PanelShowing(const LocalAdNetwork& ads);
// The close button is there once the countdown has ended.
bool CloseAvailable(const LocalAdNetwork& ads);
// Over the interface `out` holds this frame (its layout, as BuildSceneUi placed it).
void Draw(const LocalAdNetwork& ads, Vector2 screen, UiDrawList& out);
} // namespace AdPanels
