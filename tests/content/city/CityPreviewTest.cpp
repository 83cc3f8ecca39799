#include "effects/ImageManipulator.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/minimap/MinimapSizeManager.h"
#include "support/Harness.h"
#include <gtest/gtest.h>

// The preview scene routes from the bus to level 1's pick-up, and its map
// button hands the full map to the pan-and-pinch component and back.
TEST(CityPreview, RoutesToThePickUpAndOpensTheFullMap) {
    Harness h = Harness::InScene("CityPreview");
    h.Step(2);
    auto route = h.find("MinimapRoute")->GetComponent<MinimapRoute>();
    ASSERT_TRUE(route);
    EXPECT_NEAR(route->remainingDistance(), 230.f, 5.f); // straight along the street

    auto manipulator = h.find("HUD/FullMap")->GetComponent<ImageManipulator>();
    ASSERT_TRUE(manipulator);
    EXPECT_FALSE(h.active("HUD/FullMap"));
    h.Tap("HUD/Minimap/FullMapButton");
    EXPECT_TRUE(h.active("HUD/FullMap"));
    EXPECT_FALSE(h.active("HUD/Minimap"));
    EXPECT_TRUE(manipulator->fullMapMode);

    // A zoomed-in map comes back at its first scale once closed.
    Transform& image = h.find("HUD/FullMap/MapWindow/MapImage")->transform();
    image.SetLocalScale({2, 2, 1});
    h.Tap("HUD/FullMap/CloseButton");
    EXPECT_FALSE(manipulator->fullMapMode);
    EXPECT_EQ(image.localScale(), Vector3(1, 1, 1));
    EXPECT_TRUE(h.active("HUD/Minimap"));
}
