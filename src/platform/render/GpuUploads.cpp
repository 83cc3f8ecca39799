/*
 * Keeps one running total of bytes and its highest value, without locking, and prints the peak
 * when the static tally is destroyed at exit.
 */
#include "platform/render/GpuUploads.h"
#include <cstdio>

namespace {
struct Tally {
    size_t live = 0, peak = 0;
    ~Tally() {
        if (peak) std::fprintf(stderr, "GPU uploads peaked at %.1f MB\n", double(peak) / 1048576.0);
    }
};
Tally& tally() {
    static Tally t;
    return t;
}
} // namespace

namespace GpuUploads {
void Add(size_t bytes) {
    Tally& t = tally();
    t.live += bytes;
    if (t.live > t.peak) t.peak = t.live;
}
void Remove(size_t bytes) {
    Tally& t = tally();
    // Removing more than is live stops at zero instead of wrapping.
    t.live = bytes > t.live ? 0 : t.live - bytes;
}
size_t Live() {
    return tally().live;
}
size_t Peak() {
    return tally().peak;
}
} // namespace GpuUploads
