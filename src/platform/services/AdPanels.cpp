/*
 * Finds free rectangles for the corner banners and the house ad, and draws them together with the
 * full-screen ad panel. InterfaceRects turns a frame's widgets into rectangles to avoid;
 * PlaceClearOf then tries candidate positions in a fixed order and takes the first that overlaps
 * none of them. Coordinates are screen pixels with y growing upwards, and sizes are given for
 * 1920x1080 and scaled by Unit. Draw reads its placement from the ad network's cache, while
 * PlaceOver lays the scene out again itself.
 */
#include "platform/services/AdPanels.h"
#include "platform/core/GameObject.h"
#include "platform/services/Application.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"
#include <algorithm>
#include <cmath>

namespace AdPanels {
namespace {
// The smaller ratio wins, so sizes made for 1920x1080 fit in both directions: 2400x1080 gives
// min(1.25, 1) = 1, and 1280x720 gives about 0.67.
float Unit(Vector2 screen) {
    return std::min(screen.x / 1920.f, screen.y / 1080.f);
}

// Sizes on a 1920x1080 screen: a corner banner and the house ad's box.
constexpr Vector2 kBanner{480.f, 75.f}, kHouseAd{360.f, 300.f};
constexpr float kMargin = 16.f;

bool Clear(const UiRect& r, const std::vector<UiRect>& keepClear) {
    for (const UiRect& k : keepClear)
        if (Overlap(r, k)) return false;
    return true;
}

// A corner banner's full size.
Vector2 BannerSize(Vector2 screen, const UiRect& safe) {
    // The 26% cap takes over on narrow safe areas; at 1920 wide it is about 499, so 480 stands.
    float w = std::min(kBanner.x * Unit(screen), safe.w * 0.26f);
    return {w, w * kBanner.y / kBanner.x};
}

// A corner banner: from its top corner inwards along the top edge, then a
// row lower, never past the middle of the view or below its top third.
std::optional<UiRect> PlaceBanner(bool left, Vector2 screen, const UiRect& safe,
                                  const std::vector<UiRect>& keepClear) {
    float u = Unit(screen), m = kMargin * u, mid = safe.x + safe.w * 0.5f;
    // Full size is tried in every row before 0.8 is considered, so a full-size banner lower down
    // beats a smaller one at the top.
    for (float scale : {1.f, 0.8f}) {
        float w = BannerSize(screen, safe).x * scale, h = w * kBanner.y / kBanner.x;
        // On 1920x1080 without insets a full-size banner starts at y = 1080 - 16 - 75 = 989 and
        // moves down 18.75 at a time while its lower edge stays at 720 or above.
        for (float y = safe.y + safe.h - m - h; y >= safe.y + safe.h * (2.f / 3.f); y -= h * 0.25f)
            for (float step = 0;; step += w * 0.125f) {
                float x = left ? safe.x + m + step : safe.x + safe.w - m - w - step;
                // Both banners stop at the middle, so the left and right one cannot overlap each
                // other.
                if (left ? x + w > mid : x < mid) break;
                UiRect r{x, y, w, h};
                if (Clear(r, keepClear)) return r;
            }
    }
    return std::nullopt;
}

// The house ad: in the left or right side of the view, near its vertical
// middle, smaller when it must be.
std::optional<UiRect> PlaceHouseAd(Vector2 screen, const UiRect& safe,
                                   const std::vector<UiRect>& keepClear) {
    float u = Unit(screen), m = kMargin * u;
    for (float scale : {1.f, 0.8f, 0.65f}) {
        float w = std::min(kHouseAd.x * u, safe.w * 0.3f) * scale, h = w * kHouseAd.y / kHouseAd.x;
        if (h > safe.h - 2 * m) continue;
        // In a 1920x1080 view without insets the full-size ad is 300 high: y0 is 390 and `reach`
        // 374, so the offsets tried are 0, 75, 150, 225 and 300.
        float y0 = safe.y + (safe.h - h) * 0.5f, reach = (safe.h - h) * 0.5f - m;
        for (bool left : {true, false})
            for (float step = 0; step + w <= safe.w * 0.4f; step += w * 0.125f)
                for (float dy = 0; dy <= reach; dy += h * 0.25f)
                    for (float sign : {1.f, -1.f}) {
                        float x = left ? safe.x + m + step : safe.x + safe.w - m - w - step;
                        UiRect r{x, y0 + sign * dy, w, h};
                        if (Clear(r, keepClear)) return r;
                        // At zero offset both signs give the same rectangle, so the second test is
                        // skipped.
                        if (dy == 0) break;
                    }
    }
    return std::nullopt;
}

} // namespace

// The comparisons are strict, so rectangles that only share an edge do not overlap and a banner
// may sit flush against a widget.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

float TopBannerReach(Vector2 screen) {
    UiRect safe = SafeArea(screen);
    // The first term is the strip above the safe area. On 1920x1080 without insets the result is 0
    // + 16 + 75 = 91, for a full-size banner.
    return screen.y - (safe.y + safe.h) + kMargin * Unit(screen) + BannerSize(screen, safe).y;
}

UiRect SafeArea(Vector2 screen) {
    const ScreenInsets& in = Screen::safeInsets;
    // Insets larger than the screen still leave one pixel each way, so sizes derived from the safe
    // area stay positive.
    return {in.left, in.bottom, std::max(1.f, screen.x - in.left - in.right),
            std::max(1.f, screen.y - in.top - in.bottom)};
}

std::vector<UiRect> InterfaceRects(const std::vector<UiNode>& nodes, Vector2 screen) {
    std::vector<UiRect> out;
    InterfaceRects(nodes, screen, out);
    return out;
}

void InterfaceRects(const std::vector<UiNode>& nodes, Vector2 screen, std::vector<UiRect>& out) {
    out.clear();
    for (const UiNode& n : nodes) {
        // A widget counts by its most opaque enabled Graphic, times the node's own alpha; one with
        // no enabled Graphic stays at 0 and is left out.
        float alpha = 0.f;
        for (auto& c : n.object->components())
            if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->enabled())
                alpha = std::max(alpha, g->color.a);
        if (alpha * n.alpha < 0.02f) continue;
        UiRect r = n.ScreenBounds();
        if (r.w <= 0.f || r.h <= 0.f) continue;
        bool wide = r.w >= screen.x * 0.9f, tall = r.h >= screen.y * 0.9f;
        // This relies on nodes coming in drawing order, back to front: what was collected so far
        // lies under the panel, while widgets after it are still added. It must run before the
        // skip below, which passes over the panel itself.
        if (wide && tall && alpha * n.alpha >= 0.3f) out.clear(); // behind a modal panel
        if (wide || tall) continue; // a backdrop or a side's background
        out.push_back(r);
    }
}

namespace {
// Places the visible banners clear of `taken`, which gains each one placed.
Placement PlaceClearOf(const std::array<bool, 4>& visible, Vector2 screen, const UiRect& safe,
                       std::vector<UiRect>& taken) {
    Placement p;
    // The house ad comes last, so it has to avoid the corner banners just added to `taken`. A
    // position that is hidden or finds no room stays empty and blocks nothing.
    for (int pos = 1; pos <= 3; ++pos) {
        if (!visible[size_t(pos)]) continue;
        p[size_t(pos)] = pos == 3 ? PlaceHouseAd(screen, safe, taken)
                                  : PlaceBanner(pos == 1, screen, safe, taken);
        if (p[size_t(pos)]) taken.push_back(*p[size_t(pos)]);
    }
    return p;
}
} // namespace

Placement Place(const std::array<bool, 4>& visible, Vector2 screen, const UiRect& safe,
                const std::vector<UiRect>& keepClear) {
    // Works on a copy: BannerLayout passes the list it will compare with the next frame's, and
    // placed banners must not end up in it.
    std::vector<UiRect> taken = keepClear;
    return PlaceClearOf(visible, screen, safe, taken);
}

Placement PlaceOver(const LocalAdNetwork& ads, const Scene& scene, Vector2 screen) {
    std::array<bool, 4> visible{};
    for (int pos = 1; pos <= 3; ++pos) visible[size_t(pos)] = ads.BannerVisible(pos);
    if (visible == std::array<bool, 4>{}) return {};
    // Placed afresh each call (main thread; the buffers stay). A drawn frame
    // keeps its placement instead (BannerLayout).
    static UiNodeList layout;
    static std::vector<UiRect> taken;
    InterfaceRects(layout.Build(scene, screen), screen, taken);
    return PlaceClearOf(visible, screen, SafeArea(screen), taken);
}

UiRect CloseButton(Vector2 screen) {
    UiRect safe = SafeArea(screen);
    float u = Unit(screen), s = 110.f * u;
    return {safe.x + safe.w - s - 30.f * u, safe.y + safe.h - s - 30.f * u, s, s};
}

bool PanelShowing(const LocalAdNetwork& ads) {
    return ads.showing().kind != LocalAdNetwork::Kind::None;
}

bool CloseAvailable(const LocalAdNetwork& ads) {
    return PanelShowing(ads) && ads.showing().secondsLeft <= 0.f;
}

void Draw(const LocalAdNetwork& ads, Vector2 screen, UiDrawList& out) {
    UiAffine id;
    float u = Unit(screen);
    const Placement& placed = ads.PlacedBanners(out.layout().nodes(), screen);
    for (int pos = 1; pos <= 3; ++pos) {
        if (!placed[size_t(pos)]) continue;
        UiRect r = *placed[size_t(pos)];
        UiDrawList::Shape round;
        round.radius = 10.f * u;
        out.AddShape(r, id, Color::Hex(0x263238, 0.95f), round);
        static const std::string kHouseAdText = "Advertisement\nYour bus company\ncould be here",
                                 kBannerText = "Advertisement - Drive further!";
        out.AddText(pos == 3 ? kHouseAdText : kBannerText, r, id, (pos == 3 ? 0.11f : 0.3f) * r.h,
                    TextAnchor::MiddleCenter, true, true, Color::Hex(0xffd54f));
    }
    if (!PanelShowing(ads)) return;
    const auto& s = ads.showing();
    // The backdrop is added after the banners, so it goes over them, and it spans the whole
    // screen, insets included.
    UiRect full{0, 0, screen.x, screen.y};
    out.AddShape(full, id, Color::Hex(0x101820, 0.97f), {});
    bool rewarded = s.kind == LocalAdNetwork::Kind::Rewarded;
    UiRect title{0, screen.y * 0.55f, screen.x, screen.y * 0.2f};
    static const std::string kRewardedTitle = "Rewarded video", kTitle = "Advertisement";
    out.AddText(rewarded ? kRewardedTitle : kTitle, title, id, 90.f * u, TextAnchor::MiddleCenter,
                true, false, Color::White());
    // Progress of the video along the bottom.
    float progress = s.duration > 0.f ? 1.f - s.secondsLeft / s.duration : 1.f;
    UiRect track{screen.x * 0.2f, screen.y * 0.3f, screen.x * 0.6f, 18.f * u};
    UiDrawList::Shape round;
    round.radius = 9.f * u;
    out.AddShape(track, id, Color(1, 1, 1, 0.2f), round);
    // A 5 s video with 2 s left fills 1 - 2/5 = 0.6 of the track; a duration of zero counts as
    // complete.
    out.AddShape({track.x, track.y, track.w * Mathf::Clamp01(progress), track.h}, id,
                 Color::Hex(0xffd54f), round);
    UiRect close = CloseButton(screen);
    if (s.secondsLeft > 0.f) {
        // Rounding up keeps the number at 1 or more until the countdown has ended: 2.1 s left
        // shows 3.
        int secs = int(std::ceil(s.secondsLeft));
        UiDrawList::Shape ring;
        ring.kind = UiDrawList::Ring;
        ring.radius = 6.f * u;
        out.AddShape(close, id, Color(1, 1, 1, 0.6f), ring);
        out.AddText(std::to_string(secs), close, id, 56.f * u, TextAnchor::MiddleCenter, true,
                    false, Color::White());
        static const std::string kWatch = "Watch to the end for your reward",
                                 kSoon = "You can close this ad soon";
        out.AddText(rewarded ? kWatch : kSoon, {0, screen.y * 0.38f, screen.x, screen.y * 0.1f}, id,
                    40.f * u, TextAnchor::MiddleCenter, false, false, Color(1, 1, 1, 0.8f));
    } else {
        UiDrawList::Shape disc;
        disc.kind = UiDrawList::Ellipse;
        out.AddShape(close, id, Color::White(), disc);
        out.AddText("\xE2\x9C\x95", close, id, 64.f * u, TextAnchor::MiddleCenter, true, false,
                    Color::Hex(0x101820));
        static const std::string kEarned = "Reward earned - close to collect";
        if (rewarded)
            out.AddText(kEarned, {0, screen.y * 0.38f, screen.x, screen.y * 0.1f}, id, 40.f * u,
                        TextAnchor::MiddleCenter, false, false, Color::Hex(0xa5d6a7));
    }
}
} // namespace AdPanels
