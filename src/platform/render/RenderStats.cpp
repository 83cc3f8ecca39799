/*
 * Copies the running counters at each frame's end, then restarts them from zero.
 */
#include "platform/render/RenderStats.h"

namespace {
RenderStats now, previous;
}
RenderStats& RenderStats::current() {
    return now;
}
RenderStats& RenderStats::last() {
    return previous;
}
void RenderStats::EndFrame() {
    previous = now;
    now = RenderStats{};
}
