/*
 * Compares this frame's inputs with those of the last placement and returns the stored result when
 * they match; otherwise it places the banners again and remembers the inputs.
 */
#include "platform/services/BannerLayout.h"

const AdPanels::Placement& BannerLayout::Over(const std::array<bool, 4>& visible,
                                              const std::vector<UiNode>& nodes, Vector2 screen) {
    if (visible == std::array<bool, 4>{}) {
        placed_ = {};
        valid_ = false; // nothing to keep clear of until a banner shows
        return placed_;
    }
    UiRect safe = AdPanels::SafeArea(screen);
    AdPanels::InterfaceRects(nodes, screen, scratch_);
    if (valid_ && visible == visible_ && screen == screen_ && safe == safe_ &&
        scratch_ == interface_)
        return placed_;
    // Swapping keeps both buffers' memory, so later frames can refill them without copying.
    interface_.swap(scratch_);
    visible_ = visible;
    screen_ = screen;
    safe_ = safe;
    placed_ = AdPanels::Place(visible, screen, safe, interface_);
    valid_ = true;
    ++placements_;
    return placed_;
}
