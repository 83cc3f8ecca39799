#pragma once
#include <cstddef>

// What the game itself holds on the GPU: textures (their mip chains
// included), vertex and index buffers, render targets and shadow maps, in
// bytes as uploaded. The peak is written to stderr when the process ends
// ("GPU uploads peaked at N MB"), so a run's figure needs no debugger.
namespace GpuUploads {
void Add(size_t bytes);
void Remove(size_t bytes);
size_t Live();
size_t Peak();
// An RGBA8 texture of w x h with its mip chain (a third more).
constexpr size_t MippedRgba(int w, int h) {
    return size_t(w) * size_t(h) * 4 * 4 / 3;
}
} // namespace GpuUploads
