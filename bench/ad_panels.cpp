// What the local ad network's banners cost a windowed frame: placing them
// clear of the driving HUD (the interface's layout, its rectangles and the
// search). Run: build/bench/bench_ad_panels
#include "BenchGame.h"
#include "platform/services/AdPanels.h"
#include "platform/services/LocalAdNetwork.h"
#include <benchmark/benchmark.h>

namespace {
void BM_AdBannersOverCityHud(benchmark::State& state) {
    BenchGame g("GamePlayCity", 120);
    LocalAdNetwork& ads = g.services->ads();
    ads.ShowBanner(1);
    ads.ShowBanner(2);
    if (state.range(0)) ads.ShowBanner(3);
    int placed = 0;
    for (auto _ : state) {
        AdPanels::Placement p = AdPanels::PlaceOver(ads, g.scene(), {1920, 1080});
        placed = int(p[1].has_value()) + int(p[2].has_value()) + int(p[3].has_value());
        benchmark::DoNotOptimize(p);
    }
    state.counters["placed"] = placed;
}
BENCHMARK(BM_AdBannersOverCityHud)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// What the banners cost a drawn frame whose interface did not change: the
// frame's widgets (laid out for drawing anyway) compared with the last
// placement's.
void BM_AdBannersSteadyFrame(benchmark::State& state) {
    BenchGame g("GamePlayCity", 120);
    LocalAdNetwork& ads = g.services->ads();
    ads.ShowBanner(1);
    ads.ShowBanner(2);
    ads.ShowBanner(3);
    UiNodeList layout;
    const Vector2 screen{1920, 1080};
    const std::vector<UiNode>& nodes = layout.Build(g.scene(), screen);
    for (auto _ : state) benchmark::DoNotOptimize(ads.PlacedBanners(nodes, screen));
    state.counters["placements"] = ads.bannerLayout().placements();
}
BENCHMARK(BM_AdBannersSteadyFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
