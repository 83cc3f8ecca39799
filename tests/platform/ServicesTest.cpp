#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Application.h"
#include "platform/services/LocalAdNetwork.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

TEST(AdNetwork, RewardedPaysOnlyWhenWatchedToTheEnd) {
    struct Case {
        bool fill;
        float watchSeconds;
        bool closeEarly;
        int successes, failures;
    };
    // Watched to the end, closed after 2 s, and no ad to show. In the last case watchSeconds is 0,
    // so the loop never ticks and the failure has to come from ShowRewarded itself.
    for (Case c :
         {Case{true, 5.1f, false, 1, 0}, {true, 2.f, true, 0, 1}, {false, 0.f, false, 0, 1}}) {
        LocalAdNetwork ads;
        ads.fill = c.fill;
        // Lets the ad end when its countdown does, so the first case needs no call to Close.
        ads.autoClose = true;
        int ok = 0, fail = 0;
        ads.ShowRewarded([&] { ++ok; }, [&] { ++fail; });
        for (float t = 0; t < c.watchSeconds; t += 0.1f) ads.Tick(0.1f);
        if (c.closeEarly) ads.Close();
        EXPECT_EQ(ok, c.successes) << c.fill << " " << c.watchSeconds;
        EXPECT_EQ(fail, c.failures) << c.fill << " " << c.watchSeconds;
        EXPECT_EQ(ads.showing().kind, LocalAdNetwork::Kind::None);
    }
}

TEST(AdNetwork, InterstitialAndBannersFollowTheFill) {
    LocalAdNetwork ads;
    // Without this the network would refuse an interstitial this early in the session.
    ads.sessionGrace = 0.f;
    ads.ShowBanner(2);
    ads.ShowBanner(7); // no such position
    EXPECT_TRUE(ads.BannerVisible(2));
    EXPECT_FALSE(ads.BannerVisible(1));
    ads.HideAllBanners();
    EXPECT_FALSE(ads.BannerVisible(2));
    ads.ShowInterstitial();
    EXPECT_EQ(ads.showing().kind, LocalAdNetwork::Kind::Interstitial);
    // Changed while the ad is already up, and still obeyed when its countdown ends.
    ads.autoClose = false;
    ads.Tick(10.f);
    // The countdown stops at exactly 0 however far the tick overshoots, and the ad stays up until
    // Close.
    EXPECT_EQ(ads.showing().secondsLeft, 0.f); // waits for the close button
    ads.Close();
    EXPECT_EQ(ads.showing().kind, LocalAdNetwork::Kind::None);
    ads.fill = false;
    ads.ShowInterstitial();
    EXPECT_EQ(ads.showing().kind, LocalAdNetwork::Kind::None);
}

TEST(AdNetwork, RewardedAskedDuringAnInterstitialPlaysOnceItCloses) {
    for (bool autoClose : {true, false}) {
        LocalAdNetwork ads;
        ads.autoClose = autoClose;
        ads.sessionGrace = 0.f;
        int ok = 0, fail = 0, secondFail = 0;
        ads.ShowInterstitial();
        ads.ShowRewarded([&] { ++ok; }, [&] { ++fail; });
        ads.ShowRewarded([] {}, [&] { ++secondFail; }); // one waits at a time
        // The second request fails at once rather than replacing the one already waiting, whose
        // callbacks stay untouched until its own video has played.
        EXPECT_EQ(secondFail, 1);
        EXPECT_EQ(ads.showing().kind, LocalAdNetwork::Kind::Interstitial);
        // Runs the countdown out exactly. With autoClose this also closes the interstitial and
        // starts the waiting video; otherwise Close does both. The video then needs its own full
        // rewardedSeconds.
        ads.Tick(ads.interstitialSeconds);
        if (!autoClose) ads.Close(); // the player closes the interstitial
        ASSERT_EQ(ads.showing().kind, LocalAdNetwork::Kind::Rewarded) << autoClose;
        ads.Tick(ads.rewardedSeconds);
        if (!autoClose) ads.Close();
        EXPECT_EQ(ok, 1) << autoClose;
        EXPECT_EQ(fail, 0) << autoClose;
        EXPECT_EQ(ads.showing().kind, LocalAdNetwork::Kind::None);
    }
}

TEST(AdNetwork, AtMostOneInterstitialPerIntervalOfRealTime) {
    LocalAdNetwork ads;
    ads.sessionGrace = 0.f;
    // Asks once and returns whether an ad came up. A shown ad is ticked to its end, so a
    // successful request also moves the clock on by interstitialSeconds.
    auto request = [&] {
        ads.ShowInterstitial();
        bool shown = ads.showing().kind == LocalAdNetwork::Kind::Interstitial;
        if (shown) ads.Tick(ads.interstitialSeconds); // watched and closed
        return shown;
    };
    EXPECT_TRUE(request());
    // The interval counts from when the ad came up, and request() has already used
    // interstitialSeconds of it. This leaves the clock 0.5 s short; the later tick of 1 s puts it
    // 0.5 s past.
    ads.Tick(ads.interstitialInterval - ads.interstitialSeconds - 0.5f);
    EXPECT_FALSE(request()); // no fill inside the window, however often asked
    EXPECT_FALSE(request());
    ads.Tick(1.f);
    EXPECT_TRUE(request());
    EXPECT_EQ(ads.shownCount(), 2);
    // Rewarded videos are the player's choice and are not limited.
    int paid = 0;
    for (int i = 0; i < 2; ++i) {
        ads.ShowRewarded([&] { ++paid; }, {});
        ads.Tick(ads.rewardedSeconds);
    }
    EXPECT_EQ(paid, 2);
}

TEST(Services, OnlyConfiguredAddressesAreOpened) {
    Log::SetQuiet(true);
    Application::SetAllowedUrls({"https://example.com/store"});
    // The list is shared by the whole process, so entries from earlier use would spoil the
    // comparison below.
    Application::openedUrls().clear();
    EXPECT_TRUE(Application::OpenURL("https://example.com/store"));
    // Begins with an allowed address but is refused: the whole string has to match, not just its
    // start.
    EXPECT_FALSE(Application::OpenURL("https://example.com/store; rm -rf ~"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(Application::openedUrls(), std::vector<std::string>{"https://example.com/store"});
}

TEST(Services, AnalyticsWritesOneEscapedJsonObjectPerLine) {
    auto path = std::filesystem::temp_directory_path() / "busgame-analytics-test.jsonl";
    // A file left behind by an earlier run could add lines to the count below.
    std::filesystem::remove(path);
    Analytics::SetFile(path.string());
    Analytics::LogEvent("MainMenu");
    Analytics::LogEvent("Bus", "index", 3);
    // The line break in the name must be written as an escape; a raw one would split the object in
    // two and getline would then find four lines.
    Analytics::LogEvent("Odd \"name\"\n", "p", "tab\there");
    Analytics::SetFile("");
    std::ifstream f(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(f, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"event":"MainMenu"})");
    // A number stays unquoted, and an event without a parameter has no params key at all. In these
    // raw literals a backslash is a real character of the file.
    EXPECT_EQ(lines[1], R"({"event":"Bus","params":{"index":3}})");
    EXPECT_EQ(lines[2], R"({"event":"Odd \"name\"\n","params":{"p":"tab\there"}})");
    std::filesystem::remove(path);
}

TEST(Services, ClockTicksCountFromYearOneAndReachabilityCanBeForced) {
    uint64_t now = LocalClock::NowTicks();
    // Between 2020-01-01 and 2100-01-01 in ticks.
    EXPECT_GT(now, 637'134'336'000'000'000ull);
    // A tick is 100 ns: a day has 864,000,000,000 of them, and the 29,220 days between the two
    // bounds make up their difference.
    EXPECT_LT(now, 662'380'416'000'000'000ull);
    LocalClock::SetFixedTicks(123);
    EXPECT_EQ(LocalClock::NowTicks(), 123u);
    LocalClock::SetFixedTicks(0);
    Application::ForceReachability(false);
    EXPECT_EQ(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::ForceReachability(true);
    // Leaves open which of the reachable values is reported.
    EXPECT_NE(Application::internetReachability(), NetworkReachability::NotReachable);
    Application::ForceReachability(std::nullopt);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
}

// Interstitial pacing on a clock: requests at moments of a session (real
// seconds since it began) with the player at a speed, each one shown watched
// to its end. None in the first 2 minutes, at most one per 3 minutes, none
// while moving faster than walking pace; rewarded videos are not paced.
TEST(AdNetwork, InterstitialsArePacedBySessionTimeIntervalAndSpeed) {
    struct Request {
        double at;   // session seconds
        float speed; // km/h
        bool shown;
    };
    // The ad shown at 121 s blocks the next until 121 + 180 = 301 s, and the refused requests at
    // 200 and 300.5 s do not push that back. The one at 301 s blocks until 481 s, where the
    // interval has passed but 6 km/h is too fast; standing still at 482 s gets the ad.
    const Request kSession[] = {
        {0, 0, false},    {60, 0, false},    {119.5, 0, false}, // the session's first 2 minutes
        {120, 30, false},                                       // the bus drives
        {121, 5, true},                                         // walking pace is standing still
        {200, 0, false},  {300.5, 0, false},                    // within 3 minutes of the last
        {301, 0, true},   {480, 0, false},   {481, 6, false},   {482, 0, true},
    };
    LocalAdNetwork ads;
    float speed = 0.f;
    ads.playerSpeed = [&] { return speed; };
    double clock = 0;
    int shown = 0;
    for (const Request& r : kSession) {
        // Only the time since the last event is ticked. After a shown ad, clock already includes
        // its length, so request times stay absolute session seconds.
        ads.Tick(float(r.at - clock));
        clock = r.at;
        speed = r.speed;
        ads.ShowInterstitial();
        bool up = ads.showing().kind == LocalAdNetwork::Kind::Interstitial;
        EXPECT_EQ(up, r.shown) << "at " << r.at << " s, " << r.speed << " km/h";
        if (up) {
            ++shown;
            ads.Tick(ads.interstitialSeconds); // watched and closed
            clock += ads.interstitialSeconds;
        }
    }
    EXPECT_EQ(ads.shownCount(), shown);
    EXPECT_EQ(shown, 3);

    LocalAdNetwork fresh; // at the session's start, on the move
    // Both the opening 2 minutes and the speed would hold back an interstitial here; the rewarded
    // video still plays and pays.
    fresh.playerSpeed = [] { return 50.f; };
    int paid = 0;
    fresh.ShowRewarded([&] { ++paid; }, {});
    fresh.Tick(fresh.rewardedSeconds);
    EXPECT_EQ(paid, 1);
}
