// Laying out a screen's worth of labels (a gameplay HUD: forty short labels
// in the scripts players use), as the UI does every drawn frame.
#include "platform/core/Log.h"
#include "platform/ui/TextLayout.h"
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {
void BM_LayoutFortyLabels(benchmark::State& state) {
    Log::SetQuiet(true);
    const std::vector<std::string> labels = {
        "SCORE",    "00:42",    "LEVEL 3",   "Fasten your seat belt",
        "PAUSE",    "Resume",   "Restart",   "Home",
        "سلام",     "שלום 123", "北京 नमस्ते", "👍🏽 ❤️",
        "125 km/h", "FUEL",     "HEALTH",    "Next stop: Market Square",
        "1200",     "x2",       "MAP",       "ON",
        "OFF",      "Radio 1",  "Chase",     "Cabin",
        "Coins",    "Settings", "Quality",   "High",
        "Music",    "Sound",    "Controls",  "Tilt",
        "Wheel",    "Buttons",  "Back",      "OK",
        "Cancel",   "Garage",   "Play",      "Driver"};
    UiRect r{0, 0, 600, 80};
    for (auto _ : state)
        for (const std::string& s : labels) {
            const TextLayout::Result& res =
                TextLayout::Layout(s, r, 36.f, TextAnchor::MiddleCenter, false, true);
            benchmark::DoNotOptimize(res.quads.data());
        }
}
BENCHMARK(BM_LayoutFortyLabels)->Unit(benchmark::kMicrosecond);
} // namespace
