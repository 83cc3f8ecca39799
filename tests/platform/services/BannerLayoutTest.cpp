#include "platform/core/GameObject.h"
#include "platform/services/LocalAdNetwork.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiDrawList.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

// The local ad network's banners are placed again only when what they keep
// clear of changes: the interface's rectangles, the banners shown, the screen.
namespace {
// A canvas with one panel, drawn and overlaid with the network's banners as
// a windowed frame does.
struct BannerFrames : ::testing::Test {
    std::unique_ptr<TestEngine> t;
    LocalAdNetwork ads;
    UiDrawList list;
    RectTransform* panel = nullptr;
    Vector2 screen{1920, 1080};

    void SetUp() override {
        t = std::make_unique<TestEngine>([this](Scene&) {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<RectTransform>()->Stretch();
            canvas->AddComponent<Canvas>();
            GameObject* p = GameObject::Create("Panel", canvas);
            panel = p->AddComponent<RectTransform>();
            panel->sizeDelta = {400, 200};
            p->AddComponent<Image>();
        });
        ads.ShowBanner(1);
    }
    // Draws a frame; returns how many times the banners were placed so far.
    int Frame() {
        list.Clear();
        BuildSceneUi(t->scene(), screen, list);
        ads.Draw(t->scene(), screen, list);
        const AdPanels::Placement& kept = ads.PlacedBanners(list.layout().nodes(), screen);
        AdPanels::Placement fresh = AdPanels::PlaceOver(ads, t->scene(), screen);
        EXPECT_TRUE(kept == fresh) << "a kept placement that is out of date";
        return ads.bannerLayout().placements();
    }
};
} // namespace

TEST_F(BannerFrames, PlacedAgainOnlyWhenTheLayoutOrTheBannersChange) {
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(Frame(), 1);
    EXPECT_EQ(Frame(), 1);
    const AdPanels::Placement before = ads.PlacedBanners(list.layout().nodes(), screen);
    // The panel moves up into the top-left corner, where banner 1 sat.
    panel->anchorMin = panel->anchorMax = {0, 1};
    panel->pivot = {0, 1};
    EXPECT_EQ(Frame(), 2);
    EXPECT_EQ(Frame(), 2);
    EXPECT_FALSE(ads.PlacedBanners(list.layout().nodes(), screen) == before);
    panel->GetComponent<Image>()->color.a = 0.f; // no longer drawn: nothing to avoid
    EXPECT_EQ(Frame(), 3);
    ads.ShowBanner(2);
    EXPECT_EQ(Frame(), 4);
    EXPECT_EQ(Frame(), 4);
    screen = {2400, 1080};
    EXPECT_EQ(Frame(), 5);
    ads.HideAllBanners();
    EXPECT_EQ(Frame(), 5);
    ads.ShowBanner(1);
    EXPECT_EQ(Frame(), 6);
    EXPECT_EQ(Frame(), 6);
}
