/*
 * Raises app events through the static AppLifecycle and checks which ones reach subscribed
 * callbacks. Its state outlives a test, so each test calls Reset before subscribing.
 */
#include "platform/services/AppLifecycle.h"
#include "platform/core/Log.h"
#include <gtest/gtest.h>
#include <vector>

TEST(AppLifecycle, EachChangeReachesHandlersOnceAndRepeatsAreDropped) {
    Log::SetQuiet(true);
    AppLifecycle::Reset();
    std::vector<AppEvent> seen;
    AppLifecycleSubscription sub([&](AppEvent e) { seen.push_back(e); });
    for (AppEvent e : {AppEvent::FocusGained, AppEvent::FocusLost, AppEvent::FocusLost,
                       AppEvent::EnterBackground, AppEvent::EnterBackground, AppEvent::LowMemory,
                       AppEvent::LowMemory, AppEvent::EnterForeground, AppEvent::FocusGained})
        AppLifecycle::Raise(e);
    // Nine events go in and six come out. The first FocusGained is dropped because the app already
    // counts as focused after Reset, and the repeated FocusLost and EnterBackground change
    // nothing. LowMemory is not a state, so both arrive.
    EXPECT_EQ(seen,
              (std::vector{AppEvent::FocusLost, AppEvent::EnterBackground, AppEvent::LowMemory,
                           AppEvent::LowMemory, AppEvent::EnterForeground, AppEvent::FocusGained}));
    EXPECT_TRUE(AppLifecycle::focused());
    EXPECT_FALSE(AppLifecycle::inBackground());
    sub.End();
    AppLifecycle::Raise(AppEvent::LowMemory);
    EXPECT_EQ(seen.size(), 6u);
}

TEST(AppLifecycle, AHandlerRemovedDuringAnEventIsNotCalledAfterwards) {
    AppLifecycle::Reset();
    int secondCalls = 0;
    AppLifecycleSubscription second;
    // Subscribed ahead of the counting handler, so it runs first and ends that one while the first
    // event is still being delivered.
    AppLifecycleSubscription first([&](AppEvent) { second.End(); });
    second = AppLifecycleSubscription([&](AppEvent) { ++secondCalls; });
    AppLifecycle::Raise(AppEvent::LowMemory);
    AppLifecycle::Raise(AppEvent::LowMemory);
    EXPECT_EQ(secondCalls, 0);
}
