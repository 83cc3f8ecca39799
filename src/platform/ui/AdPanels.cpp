/*
 * Lays out and draws the ad banners and the full-screen panel from the state the network reports,
 * keeping none of its own. Lengths scale with the screen, and Draw takes its boxes from the same
 * Banner and CloseButton that callers can query, so picture and touch area agree. Banners go into
 * the list first, then the panel's backdrop, then its text, bar and corner button. Y grows upward:
 * a rectangle's y is its lower edge.
 */
#include "platform/ui/AdPanels.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"
#include <cmath>

namespace AdPanels {
namespace {
// The smaller ratio wins, so a layout made for 1920 by 1080 fits both ways: a 2400 by 1080 screen
// gives min(1.25, 1) = 1.
float Unit(Vector2 screen) {
    return std::min(screen.x / 1920.f, screen.y / 1080.f);
}
} // namespace

UiRect Banner(int position, Vector2 screen) {
    float u = Unit(screen), w = 728.f * u * 1.2f, h = 90.f * u * 1.2f;
    switch (position) {
    case 1:
        return {(screen.x - w) * 0.5f, screen.y - h, w, h};
    case 2:
        return {(screen.x - w) * 0.5f, 0.f, w, h};
    // Every position but 1 and 2 lands here. At 1920 by 1080 the box is 450 by 375 at x 24, y
    // 352.5.
    default: {
        float bw = 300.f * u * 1.5f, bh = 250.f * u * 1.5f;
        return {24.f * u, (screen.y - bh) * 0.5f, bw, bh};
    }
    }
}

UiRect CloseButton(Vector2 screen) {
    float u = Unit(screen), s = 110.f * u;
    return {screen.x - s - 30.f * u, screen.y - s - 30.f * u, s, s};
}

bool PanelShowing(const LocalAdNetwork& ads) {
    return ads.showing().kind != LocalAdNetwork::Kind::None;
}

bool CloseAvailable(const LocalAdNetwork& ads) {
    // The panel test comes first, so a count of zero with no panel up does not read as closable.
    return PanelShowing(ads) && ads.showing().secondsLeft <= 0.f;
}

void Draw(const LocalAdNetwork& ads, Vector2 screen, UiDrawList& out) {
    UiAffine id;
    float u = Unit(screen);
    for (int pos = 1; pos <= 3; ++pos) {
        if (!ads.BannerVisible(pos)) continue;
        UiRect r = Banner(pos, screen);
        UiDrawList::Shape round;
        round.radius = 10.f * u;
        out.AddShape(r, id, Color::Hex(0x263238, 0.95f), round);
        out.AddText(pos == 3 ? "Advertisement\nYour bus company\ncould be here"
                             : "Advertisement - Drive further!",
                    r, id, 34.f * u, TextAnchor::MiddleCenter, true, true, Color::Hex(0xffd54f));
    }
    if (!PanelShowing(ads)) return;
    const auto& s = ads.showing();
    UiRect full{0, 0, screen.x, screen.y};
    out.AddShape(full, id, Color::Hex(0x101820, 0.97f), {});
    bool rewarded = s.kind == LocalAdNetwork::Kind::Rewarded;
    UiRect title{0, screen.y * 0.55f, screen.x, screen.y * 0.2f};
    out.AddText(rewarded ? "Rewarded video" : "Advertisement", title, id, 90.f * u,
                TextAnchor::MiddleCenter, true, false, Color::White());
    // Progress of the video along the bottom.
    float progress = s.duration > 0.f ? 1.f - s.secondsLeft / s.duration : 1.f;
    UiRect track{screen.x * 0.2f, screen.y * 0.3f, screen.x * 0.6f, 18.f * u};
    UiDrawList::Shape round;
    round.radius = 9.f * u;
    out.AddShape(track, id, Color(1, 1, 1, 0.2f), round);
    // With 6 of 15 seconds left the fill is 1 - 6/15 = 0.6 of the track. A duration of zero counts
    // as finished, which avoids the division, and the clamp keeps the fill inside the track.
    out.AddShape({track.x, track.y, track.w * Mathf::Clamp01(progress), track.h}, id,
                 Color::Hex(0xffd54f), round);
    UiRect close = CloseButton(screen);
    // The opposite of CloseAvailable's time test, so the close mark appears just when that
    // function turns true.
    if (s.secondsLeft > 0.f) {
        // Rounded up: 4.2 seconds shows 5, and the last fraction shows 1 rather than 0.
        int secs = int(std::ceil(s.secondsLeft));
        UiDrawList::Shape ring;
        ring.kind = UiDrawList::Ring;
        ring.radius = 6.f * u;
        out.AddShape(close, id, Color(1, 1, 1, 0.6f), ring);
        out.AddText(std::to_string(secs), close, id, 56.f * u, TextAnchor::MiddleCenter, true,
                    false, Color::White());
        out.AddText(rewarded ? "Watch to the end for your reward" : "You can close this ad soon",
                    {0, screen.y * 0.38f, screen.x, screen.y * 0.1f}, id, 40.f * u,
                    TextAnchor::MiddleCenter, false, false, Color(1, 1, 1, 0.8f));
    } else {
        UiDrawList::Shape disc;
        disc.kind = UiDrawList::Ellipse;
        out.AddShape(close, id, Color::White(), disc);
        out.AddText("\xE2\x9C\x95", close, id, 64.f * u, TextAnchor::MiddleCenter, true, false,
                    Color::Hex(0x101820));
        if (rewarded)
            out.AddText("Reward earned - close to collect",
                        {0, screen.y * 0.38f, screen.x, screen.y * 0.1f}, id, 40.f * u,
                        TextAnchor::MiddleCenter, false, false, Color::Hex(0xa5d6a7));
    }
}
} // namespace AdPanels
