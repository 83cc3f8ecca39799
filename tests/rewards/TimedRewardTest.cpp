/*
 * Checks the free-reward countdowns: how a wait is written as text, how tapping one of five
 * buttons stores the click time and locks that button until its wait is over, and what a clock set
 * back does. The tests run the whole game in a Harness on a fixed LocalClock, so a wait passes
 * through AdvanceFixed and the Step after it lets labels and buttons catch up.
 */
#include "app/SavedState.h"
#include "content/menu/MenuConfig.h"
#include "menus/MenuDriver.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include "rewards/DailyRewardTimers.h"
#include <gtest/gtest.h>

using namespace MenuDriver;
using namespace SavedState;

TEST(TimedRewards, LabelFormat) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Minutes are split off before the seconds are rounded, with no carry: 59.984 s has 0 minutes
    // and rounds to 60 seconds, while 3909 s is 1 hour, 5 minutes and 9 seconds.
    for (Case c : {Case{60.f, "0:01: 00"},
                   {59.984f, "0:00: 60"},
                   {3909.f, "1:05: 09"},
                   {36000.4f, "10:00: 00"},
                   {0.5f, "0:00: 01"}})
        EXPECT_EQ(TimedReward::FormatTime(c.seconds), c.text) << c.seconds;
}

// Each timer guards a free-reward button: it counts down on the button and
// the button cannot be pressed until the wait is over.
TEST(TimedRewards, EachTimerGuardsItsButtonWithItsOwnKeys) {
    struct Case {
        int n;
        std::string button, screen;
    };
    const Case cases[] = {{1, "MainmenuPanel/FreeCoins", "MainmenuPanel"},
                          {2, "LevelSelectionPanel/FreeCoins", "LevelSelectionPanel"},
                          {3, "VehicleSelectionPanel/FreeCoins", "VehicleSelectionPanel"},
                          {4, "ShopPanel/Window/FreeCoinsOffer/FreeCoins", "ShopPanel"},
                          {5, "DailyRewardPanel/Window/SkipWait", "DailyRewardPanel"}};
    LocalClock::SetFixedTicks(638'000'000'000'000'000ull);
    // The fixed clock runs on from case to case, while the Harness and its store are new, so the
    // defaults checked below hold again.
    for (const Case& c : cases) {
        Harness h = Menu([] {
            SetProfile.Set(1);
            // The calendar waits, so its skip button shows.
            LastRewarded.Set(std::to_string(LocalClock::NowTicks()));
        });
        h.ads().rewarded = FakeAdService::Rewarded::Hold; // the videos do not matter here
        EXPECT_EQ(FirstTime[c.n].Get(), 1);
        EXPECT_EQ(LastTimeClicked[c.n].Get(), "0");
        h.find(P + c.screen)->SetActive(true);
        LocalClock::AdvanceFixed(LocalClock::TicksPerSecond);
        h.Step();
        Text* label = h.find(P + c.button + "/Timer")->GetComponent<Text>().get();
        EXPECT_EQ(label->text, " ");
        h.Tap(P + c.button);
        EXPECT_EQ(LastTimeClicked[c.n].Get(), std::to_string(LocalClock::NowTicks())) << c.n;
        for (int other = 1; other <= 5; ++other) {
            if (other != c.n) {
                EXPECT_EQ(LastTimeClicked[other].Get(), "0") << c.n << other;
            }
        }
        // This is 16.67 ms, but the expected text takes off 16, as for a count in whole
        // milliseconds.
        LocalClock::AdvanceFixed(LocalClock::TicksPerSecond / 60);
        h.Step();
        float wait = MenuConfig::TimerMs[size_t(c.n)] / 1000.f;
        EXPECT_EQ(label->text, TimedReward::FormatTime(wait - 0.016f)) << c.n;
        EXPECT_FALSE(h.find(P + c.button)->GetComponent<Button>()->IsInteractable()) << c.n;
        // Added to the 1/60 s already gone, this carries a whole-second wait just past its end.
        LocalClock::AdvanceFixed(uint64_t(wait) * LocalClock::TicksPerSecond);
        h.Step();
        EXPECT_EQ(label->text, " ");
        EXPECT_TRUE(h.find(P + c.button)->GetComponent<Button>()->IsInteractable());
    }
    LocalClock::SetFixedTicks(0);
}

// A click stamped one day ahead gives a negative elapsed time, which has to count as ready, or the
// player would wait out that extra day too.
TEST(TimedRewards, AClockSetBackMakesTheTimerReady) {
    LocalClock::SetFixedTicks(638'000'000'000'000'000ull);
    Harness h = Menu([] {
        FirstTime[1].Set(1);
        LastTimeClicked[1].Set(
            std::to_string(638'000'000'000'000'000ull + LocalClock::TicksPerDay));
    });
    EXPECT_TRUE(DailyReward1::instance->Ready1());
    LocalClock::SetFixedTicks(0);
}
