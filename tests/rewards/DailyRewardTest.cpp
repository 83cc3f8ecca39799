/*
 * Plays through the daily reward calendar in the menu: claiming, waiting, skipping the wait, and
 * recovering from bad saved values. The tests tap the panel's buttons and compare the label and
 * the saved values Day, ClaimDay, LastRewarded and Score. Time comes from a pinned clock that
 * moves only when a test advances it, so the countdown texts can be compared exactly. The clock
 * has to be pinned before the menu is built.
 */
#include "app/SavedState.h"
#include "menus/MenuDriver.h"
#include "platform/services/Application.h"
#include "platform/ui/Graphic.h"
#include "rewards/DailyReward7.h"
#include <gtest/gtest.h>

using namespace MenuDriver;
using namespace SavedState;

namespace {
const std::string D = P + "DailyRewardPanel/Window/";
constexpr uint64_t kStart = 638'000'000'000'000'000ull; // some day in the 2020s

// Tied to a scope so that the clock is put back even when a failed ASSERT leaves the test early.
struct PinnedClock {
    PinnedClock() { LocalClock::SetFixedTicks(kStart); }
    ~PinnedClock() { LocalClock::SetFixedTicks(0); }
};
std::string Status(Harness& h) {
    return h.find(D + "Status")->GetComponent<Text>()->text;
}
} // namespace

TEST(DailyReward, SevenClaimsPayTheTableAndTheCycleStartsAgain) {
    PinnedClock clock;
    Harness h = Menu();
    ASSERT_TRUE(h.active(P + "DailyRewardPanel")); // the calendar opens with the menu
    EXPECT_EQ(Status(h), "Claim Today's Reward!");
    const int paid[7] = {500, 1000, 1500, 2000, 2500, 3000, 3500};
    int total = 0;
    for (int day = 0; day < 7; ++day) {
        ASSERT_EQ(Day.Get(), day);
        EXPECT_TRUE(h.active(D + "ClaimNow"));
        h.Tap(D + "ClaimNow");
        total += paid[day];
        EXPECT_EQ(Score.Get(), total) << day;
        EXPECT_EQ(ClaimDay[day].Get(), 1);
        // Day is the index of the next claim, 0 to 6, and wraps after the seventh. The marks in
        // ClaimDay outlast the wrap and are cleared later, when the new cycle becomes claimable.
        EXPECT_EQ(Day.Get(), day == 6 ? 0 : day + 1);
        EXPECT_EQ(LastRewarded.Get(), std::to_string(LocalClock::NowTicks()));
        // The pop-up copy names the amount.
        GameObject* popup = h.find(P + "RewardPopup");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->FindChild("Window/Body/MessageBox/Message")->GetComponent<Text>()->text,
                  "YOU GOT " + std::to_string(paid[day]) + "  CASH");
        h.Step(2);
        EXPECT_TRUE(h.active(P + "RewardPopup/Window/Body/Pictures/Day" + std::to_string(day)));
        h.Tap(P + "RewardPopup/Window/Close");
        h.Step();
        // Waiting: a second claim pays nothing.
        EXPECT_TRUE(h.active(D + "ComeBackLater"));
        // Stepping frames does not move the pinned clock, so the full 24 hours are still left.
        EXPECT_EQ(Status(h), "NEXT REWARD IN 24h 00m 00s");
        h.Tap(D + "ClaimNow");
        EXPECT_EQ(Score.Get(), total);
        // The extra second takes the clock clearly past the 24 hour limit instead of exactly onto
        // it.
        LocalClock::AdvanceFixed(LocalClock::TicksPerDay + LocalClock::TicksPerSecond);
        h.Step();
    }
    // The first claimable frame of the new cycle clears every mark.
    for (int day = 0; day < 7; ++day) {
        EXPECT_EQ(ClaimDay[day].Get(), 0) << day;
        EXPECT_FALSE(h.active(D + "Day" + std::to_string(day) + "/Claimed"));
    }
    EXPECT_EQ(total, 14000);
}

TEST(DailyReward, VideoSkipsTheWaitAndTheLabelCountsDown) {
    PinnedClock clock;
    Harness h = Menu([] {
        Day.Set(2);
        LastRewarded.Set(std::to_string(kStart));
    });
    // 86400 - 10925 = 75475 s, less 0.6 s, have gone by. That leaves 10925.6 s, which the label
    // rounds to 10926 s, or 3 h 2 min 6 s.
    LocalClock::AdvanceFixed((24 * 3600 - (3 * 3600 + 2 * 60 + 5)) * LocalClock::TicksPerSecond -
                             6'000'000); // 3 h 2 min 5.6 s left
    h.Step();
    EXPECT_EQ(Status(h), "NEXT REWARD IN 03h 02m 06s");
    EXPECT_TRUE(h.active(D + "SkipWait"));
    h.Tap(D + "SkipWait");
    EXPECT_EQ(LastRewarded.Get(), "0");
    h.Step();
    EXPECT_EQ(Status(h), "Claim Today's Reward!");
    h.Tap(D + "Day2");
    EXPECT_EQ(Score.Get(), 1500);
}

TEST(DailyReward, WaitLabelFormat) {
    struct Case {
        float seconds;
        const char* text;
    };
    // The seconds are rounded before they are split into fields: 3599.6 becomes 3600 and so a full
    // hour, while 59.2 becomes 59.
    for (Case c : {Case{5 * 3600 + 3 * 60 + 9, "NEXT REWARD IN 05h 03m 09s"},
                   {3 * 3600 + 2 * 60 + 5.6f, "NEXT REWARD IN 03h 02m 06s"},
                   {59.2f, "NEXT REWARD IN 00h 00m 59s"},
                   {3599.6f, "NEXT REWARD IN 01h 00m 00s"}, // never "59m 60s"
                   {0.f, "NEXT REWARD IN 00h 00m 00s"}})
        EXPECT_EQ(DailyReward7::FormatWait(c.seconds), c.text) << c.seconds;
}

TEST(DailyReward, UnreadableTimestampReadsAsClaimableAndDayOutOfRangePaysNothing) {
    PinnedClock clock;
    Harness h = Menu([] {
        LastRewarded.Set("yesterday");
        Day.Set(9);
    });
    EXPECT_TRUE(DailyReward7::instance->canGetReward);
    // Day 9 lies outside the seven entries, so no cash is added, but the claim time is still
    // written over the unreadable text.
    DailyReward7::instance->GetReward();
    EXPECT_EQ(Score.Get(), 0);
    EXPECT_EQ(LastRewarded.Get(), std::to_string(kStart)); // the wait still starts
}
