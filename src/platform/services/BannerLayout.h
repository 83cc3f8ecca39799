#pragma once
#include "platform/services/AdPanels.h"

// The local ad network's banners placed over the interface a frame drew,
// kept from frame to frame: placed again only when the banners shown, the
// screen, its safe area or the rectangles of the interface change, so a
// steady screen costs a comparison, not a search.
class BannerLayout {
public:
    // The placement for these banners over `nodes` (the frame's widgets).
    const AdPanels::Placement& Over(const std::array<bool, 4>& visible,
                                    const std::vector<UiNode>& nodes, Vector2 screen);
    // How many times it has placed the banners (not reused them).
    int placements() const { return placements_; }

private:
    bool valid_ = false;
    std::array<bool, 4> visible_{};
    Vector2 screen_{0, 0};
    UiRect safe_;
    std::vector<UiRect> interface_, scratch_; // the last placement's, this frame's
    AdPanels::Placement placed_;
    int placements_ = 0;
};
