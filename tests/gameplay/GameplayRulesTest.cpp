/*
 * Builds a bare GameplayScript scene in code and checks the rules of a level on it: payout and
 * unlocks, result counters, rating, weather, hints and the step to the next level. A test may pass
 * the Controller a callback that writes preferences; the Controller runs it before the engine
 * exists, so the script starts from those values. The test then calls gameplay methods directly
 * and reads back stored preferences or the state of scene objects. Preferences and the ad service
 * are reached through static calls, so a new Controller sets both up again.
 */
#include "app/SavedState.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelNavigation.h"
#include "gameplay/LevelObjectives.h"
#include "gameplay/LevelResults.h"
#include "gameplay/LevelWeather.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "support/FakeAdService.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

using namespace SavedState;

namespace {
// A gameplay controller with just the objects these rules touch.
struct Controller {
    // Members are destroyed in reverse order, so the script reference goes first, then the engine,
    // and this ad service last; keep it declared above the engine.
    std::shared_ptr<FakeAdService> ads = std::make_shared<FakeAdService>();
    std::unique_ptr<TestEngine> t;
    Ref<GameplayScript> gs;

    // The order in here matters: the memory store must be in place before the callback writes to
    // it, and the callback must finish before the engine builds the scene and runs a frame.
    explicit Controller(std::function<void()> before = {}) {
        // Keeps the tests off the real preferences. Cases that expect no BuyLevel key also count
        // on not seeing one from the case before.
        PlayerPrefs::UseMemory();
        AdService::Set(ads);
        if (before) before();
        t = std::make_unique<TestEngine>([](Scene&) {
            auto* go = GameObject::Create("GameplayScript");
            auto* g = go->AddComponent<GameplayScript>();
            auto label = [&](const char* n) {
                return GameObject::Create(n, go)->AddComponent<Text>();
            };
            // The script's references are filled by hand while the scene is being built, ahead of
            // the first Step, so that frame already finds its labels, panels and lights.
            g->Lifecycle().LevelNumText = label("LevelNum");
            g->Results().LvlCoinBonus = label("CoinBonus");
            g->Results().LvlTimeBonus = label("TimeBonus");
            g->Results().TotalCoins = label("Total");
            g->Results().GameCompletePanel = GameObject::Create("CompletePanel", go);
            g->Results().rateUsPanel = GameObject::Create("RateUs", go);
            g->Results().Thanks = GameObject::Create("Thanks", go);
            g->Results().Thanks->SetActive(false);
            // Five stars, each with a hidden "Lit" as its first child; the rating test reads
            // GetChild(0), so nothing may be added to a star before it.
            for (int i = 0; i < 5; ++i) {
                auto* star =
                    GameObject::Create("Star" + std::to_string(i), g->Results().rateUsPanel.get());
                GameObject::Create("Lit", star)->SetActive(false);
                g->Results().RateUsExit.push_back(star);
            }
            for (const char* n : {"Rain", "Snow", "Wind", "Storm"}) GameObject::Create(n, go);
            g->InLevelWeather().Rain = go->FindChild("Rain");
            g->InLevelWeather().Snow = go->FindChild("Snow");
            g->InLevelWeather().Wind = go->FindChild("Wind");
            g->InLevelWeather().ThundarWeatherManager = go->FindChild("Storm");
            g->InLevelWeather().DirectionalLight =
                GameObject::Create("Sun", go)->AddComponent<Light>();
            g->InLevelWeather().NightDirectionalLight =
                GameObject::Create("Moon", go)->AddComponent<Light>();
            // One skybox and one button for each weather number from 0 to 4, at matching positions
            // in the two lists.
            for (int i = 0; i < 5; ++i) {
                g->InLevelWeather().TotalSkybox.push_back(std::make_shared<Material>());
                g->InLevelWeather().WeatherBtns.push_back(
                    GameObject::Create("W" + std::to_string(i), go)->AddComponent<Button>());
            }
            // Five level groups of seven children. Children 0 to 2 start on and 3 to 6 off, which
            // lets the second-leg test see both a child being hidden and others being shown. The
            // groups themselves start off, so an active one was switched on by the script.
            for (int i = 0; i < 5; ++i) {
                auto* group = GameObject::Create("Level" + std::to_string(i + 1));
                for (int c = 0; c < 7; ++c)
                    GameObject::Create("Child" + std::to_string(c), group)->SetActive(c < 3);
                group->SetActive(false);
                // StartPoint is the transform of child 0, so the tests get from a level back to
                // its group through StartPoint->parent().
                g->GameLevelCityMode.push_back(
                    {std::to_string(i + 1), 0.f, &group->GetChild(0)->transform(), {}});
            }
        });
        gs = GameObject::Find("GameplayScript")->GetComponent<GameplayScript>();
        // Runs the first frame, so a test begins with the script already started from the stored
        // values.
        t->Step();
    }
};
} // namespace

// Finishing a level pays in every mode, but the unlock count moves only when the finished level is
// the newest one, and not at all for Highway, whose unlock is written by NextBtn.
TEST(GameplayRules, CompletingALevelPaysAndUnlocksOnlyTheNewestLevel) {
    struct Case {
        const char* mode;
        int unlocked, index;
        int unlockedAfter;
        std::string buyKey; // empty: none written
    };
    // City 0/0 raises the count to 1 and writes the key numbered 1. City with two unlocked but
    // index 0 is a replay, so the count stays 2. City 4/4 still counts up to 5 although no sixth
    // level follows.
    for (const Case& c : {Case{"CityMode", 0, 0, 1, "BuyLevelCityMode1"},
                          {"CityMode", 2, 0, 2, ""},
                          {"CityMode", 4, 4, 5, "BuyLevelCityMode5"},
                          {"Offroad", 1, 1, 2, "BuyLevelOffroadMode2"},
                          {"Highway", 1, 1, 1, ""}}) {
        // The pointer is used unchecked, so a mode added to the table must be one that ForMode
        // knows.
        const ModeKeys& keys = *ForMode(c.mode);
        Controller f([&] {
            ModeName.Set(c.mode);
            keys.levelUnlocked.Set(c.unlocked);
            keys.levelIndex.Set(c.index);
            // A balance above zero shows that the payout is added and does not replace it: 250 +
            // 500 for time + 500 for score = 1250.
            Score.Set(250);
        });
        f.gs->Lifecycle().GameComplete();
        EXPECT_EQ(Score.Get(), 1250) << c.mode << c.index;
        EXPECT_EQ(keys.levelUnlocked.Get(), c.unlockedAfter) << c.mode << c.index;
        EXPECT_EQ(LevelTime.Get(), 500);
        EXPECT_EQ(LevelScore.Get(), 500);
        // Walks the whole store instead of asking for one key, so an unlock written for another
        // level or mode fails too. rfind with position 0 matches only at the start of the key.
        for (auto& [k, v] : PlayerPrefs::All()) {
            if (k.rfind("BuyLevel", 0) == 0) {
                EXPECT_EQ(k, c.buyKey) << c.mode << c.index;
            }
        }
        // The loop above would pass if the expected key had never been written, hence this direct
        // check.
        if (!c.buyKey.empty()) {
            EXPECT_EQ(PlayerPrefs::GetInt(c.buyKey), 1);
        }
    }
}

TEST(GameplayRules, LevelLabelShowsTheIndexPlusOne) {
    Controller f([] {
        ModeName.Set("CityMode");
        LevelIndexCityMode.Set(2);
    });
    EXPECT_EQ(f.gs->Lifecycle().LevelNumText->text, "3");
    // Index 2 also selects the group: the third one was switched on at start, its neighbour stayed
    // off.
    EXPECT_TRUE(f.gs->GameLevelCityMode[2].StartPoint->parent()->gameObject()->activeSelf());
    EXPECT_FALSE(f.gs->GameLevelCityMode[1].StartPoint->parent()->gameObject()->activeSelf());
}

TEST(GameplayRules, ResultCountersRunUpToTheirTargetsAndStop) {
    // With Rateus at 1 the flow goes on to the result panel and leaves the rating panel closed.
    Controller f([] { Rateus.Set(1); });
    f.gs->Lifecycle().GameComplete();
    f.t->RunFor(2.1f); // interstitial panel, then the result panel
    EXPECT_TRUE(f.gs->Results().GameCompletePanel->activeSelf());
    EXPECT_FALSE(f.gs->Results().rateUsPanel->activeSelf());
    int lastCoin = 0;
    // Looks at the label after each of 420 frames: the count may pause but must not fall back or
    // pass 500, even for one frame.
    for (int i = 0; i < 60 * 7; ++i) {
        f.t->Step();
        const std::string& s = f.gs->Results().LvlCoinBonus->text;
        // The label can still be blank before the count begins, and std::stoi throws on blank
        // text. On "500$" it stops at the dollar sign and gives 500.
        if (!s.empty()) {
            int v = std::stoi(s);
            EXPECT_LE(v, 500);
            EXPECT_GE(v, lastCoin);
            lastCoin = v;
        }
    }
    EXPECT_EQ(f.gs->Results().LvlCoinBonus->text, "500$");
    EXPECT_EQ(f.gs->Results().LvlTimeBonus->text, "500$");
    // The total is the sum of the two bonuses, 500 + 500.
    EXPECT_EQ(f.gs->Results().TotalCoins->text, "1000$");
}

TEST(GameplayRules, RatingLightsStarsAndOnlyHighRatingsStopThePrompt) {
    // Ratings count from zero, so 2 lights stars 0 to 2 and 3 lights stars 0 to 3. These two
    // values sit on either side of the limit: 2 shows Thanks and leaves Rateus at 0, 3 sets it to
    // 1 without Thanks.
    for (int rate : {2, 3}) {
        Controller f;
        f.gs->Results().CheckRateUsExit(rate);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f.gs->Results().RateUsExit[size_t(i)]->GetChild(0)->activeSelf(), i <= rate)
                << rate;
        EXPECT_EQ(f.gs->Results().Thanks->activeSelf(), rate <= 2);
        EXPECT_EQ(Rateus.Get(), rate >= 3 ? 1 : 0);
        // The panels change over after a delay, so time has to pass before they are checked.
        f.t->RunFor(0.6f);
        EXPECT_FALSE(f.gs->Results().rateUsPanel->activeSelf());
        EXPECT_TRUE(f.gs->Results().GameCompletePanel->activeSelf());
    }
}

TEST(GameplayRules, WeatherTableAndNightAfterStorm) {
    // One controller serves the whole chain 3, 4, 0, 9, because what a call must clean up is what
    // the call before it left on.
    Controller f;
    f.gs->InLevelWeather().Weather(3);
    EXPECT_TRUE(f.gs->InLevelWeather().Wind->activeSelf());
    EXPECT_TRUE(f.gs->InLevelWeather().ThundarWeatherManager->activeSelf());
    EXPECT_FLOAT_EQ(f.gs->InLevelWeather().DirectionalLight->intensity, 0.5f);
    EXPECT_FALSE(f.gs->InLevelWeather().WeatherBtns[3]->interactable);
    f.gs->InLevelWeather().Weather(4);
    EXPECT_FALSE(f.gs->InLevelWeather().Wind->activeSelf());
    EXPECT_FALSE(f.gs->InLevelWeather().ThundarWeatherManager->activeSelf());
    EXPECT_FALSE(f.gs->InLevelWeather().DirectionalLight->gameObject()->activeSelf());
    EXPECT_TRUE(f.gs->InLevelWeather().NightDirectionalLight->gameObject()->activeSelf());
    // Night switches the sun's object off without touching its intensity, so the 0.5 of the storm
    // is still there; weather 0 has to put back both the object and the full 1.0.
    EXPECT_FLOAT_EQ(f.gs->InLevelWeather().DirectionalLight->intensity, 0.5f);
    EXPECT_EQ(RenderSettings::skybox, f.gs->InLevelWeather().TotalSkybox[4]);
    EXPECT_TRUE(f.gs->InLevelWeather().WeatherBtns[3]->interactable);
    f.gs->InLevelWeather().Weather(0);
    EXPECT_TRUE(f.gs->InLevelWeather().DirectionalLight->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(f.gs->InLevelWeather().DirectionalLight->intensity, 1.f);
    f.gs->InLevelWeather().Weather(9); // unknown: everything off, the sun on, all buttons usable
    for (auto& b : f.gs->InLevelWeather().WeatherBtns) EXPECT_TRUE(b->interactable);
}

TEST(GameplayRules, HintBarShowsTheStatementOfTheCityIndex) {
    Controller f([] {
        ModeName.Set("CityMode");
        LevelIndexCityMode.Set(1);
    });
    f.gs->Objectives().HintBar = GameObject::Create("HintBar");
    f.gs->Objectives().HintStatementText = GameObject::Create("HintText")->AddComponent<Text>();
    // Two rounds, so the button is shown to open the bar again after closing it, with the same
    // text.
    for (int i = 0; i < 2; ++i) {
        f.gs->Objectives().HintBtn();
        EXPECT_TRUE(f.gs->Objectives().HintBar->activeSelf());
        EXPECT_EQ(f.gs->Objectives().HintStatementText->text,
                  "Refill The Fuel Tank And Go To The Bus Station");
        f.gs->Objectives().HintBtn();
        EXPECT_FALSE(f.gs->Objectives().HintBar->activeSelf());
    }
}

// Ten statements, for City indexes 0 to 9: the last one shows, an index past
// either end leaves the statement shown before.
TEST(GameplayRules, ObjectiveStatementOnlyForIndexesZeroToNine) {
    Controller f;
    LevelObjectives& objectives = f.gs->Objectives();
    objectives.HintStatementText = GameObject::Create("HintText")->AddComponent<Text>();
    const std::string last = "TO GIVE PICK AND DROP SERVICES , DRIVE THE BUS TOWARDS BUS STOP";
    // The order counts: 9 comes first and puts the last statement on the label, then 10, -1 and
    // 100 must each leave it there.
    for (int index : {9, 10, -1, 100}) {
        // This is the script's own field, not the stored value of the same name that the callbacks
        // set.
        f.gs->LevelIndexCityMode = index;
        objectives.CheckObjectiveStatement();
        EXPECT_EQ(objectives.HintStatementText->text, last) << index;
        EXPECT_EQ(objectives.LevelStatementString, last) << index;
    }
}

TEST(GameplayRules, SecondLegSwitchPointsTheGroupsChildren) {
    Controller f([] {
        ModeName.Set("CityMode");
        LevelIndexCityMode.Set(0);
    });
    GameObject* group = f.gs->GameLevelCityMode[0].StartPoint->parent()->gameObject();
    f.gs->Objectives().ActiveNextArrows();
    // Child 1 started on and children 3 and 4 off, so all three checks see a real change.
    EXPECT_FALSE(group->GetChild(1)->activeSelf());
    EXPECT_TRUE(group->GetChild(3)->activeSelf());
    EXPECT_TRUE(group->GetChild(4)->activeSelf());
}

// Next follows the mode's row: City and Offroad advance and reload, Highway
// also writes the unlock and names the next scene; the fifth level goes home.
TEST(GameplayRules, NextAdvancesTheLevelByTheModesRow) {
    struct Case {
        const char* mode;
        int index, unlocked;
        int indexAfter, unlockedAfter;
        std::string buyKey; // empty: none written
        int nextScene;      // the highway scene chained to, -1: none
    };
    // City 1 moves to 2 with the count untouched. Highway 1 moves to 2, raises the count from 3 to
    // 4 and writes the key numbered 2, like the new index. At index 4 nothing stored changes in
    // either mode.
    for (const Case& c : {Case{"CityMode", 1, 3, 2, 3, "", -1},
                          {"CityMode", 4, 4, 4, 4, "", -1},
                          {"Offroad", 1, 1, 2, 1, "", -1},
                          {"Highway", 1, 3, 2, 4, "BuyLevelHighwayMode2", 2},
                          {"Highway", 4, 4, 4, 4, "", -1}}) {
        const ModeKeys& keys = *ForMode(c.mode);
        Controller f([&] {
            ModeName.Set(c.mode);
            keys.levelIndex.Set(c.index);
            keys.levelUnlocked.Set(c.unlocked);
        });
        // Read before the press, because rows with -1 expect this value to stay whatever it was.
        int chainedBefore = f.gs->Navigation().HighwayCurrentLevelindex;
        f.gs->Navigation().NextBtn();
        EXPECT_EQ(keys.levelIndex.Get(), c.indexAfter) << c.mode << c.index;
        EXPECT_EQ(keys.levelUnlocked.Get(), c.unlockedAfter) << c.mode << c.index;
        for (auto& [k, v] : PlayerPrefs::All()) {
            if (k.rfind("BuyLevel", 0) == 0) {
                EXPECT_EQ(k, c.buyKey) << c.mode << c.index;
            }
        }
        EXPECT_EQ(f.gs->Navigation().HighwayCurrentLevelindex,
                  c.nextScene < 0 ? chainedBefore : c.nextScene)
            << c.mode << c.index;
    }
}

// The run is resolved once: a later change of the stored selection does not
// move it, and a stored bus the scene lacks drives bus 0.
TEST(GameplayRules, TheLevelRunIsResolvedOnceAtStart) {
    {
        // A mode name outside the table leaves the run without a mode, and Row() answers with null
        // instead of some default row. The inner scope destroys this engine before the next one is
        // built.
        Controller none([] { ModeName.Set("Tram"); });
        EXPECT_FALSE(none.gs->Run().mode.has_value());
        EXPECT_EQ(none.gs->Run().Row(), nullptr);
    }
    Controller f([] {
        ModeName.Set("Offroad");
        LevelIndexOffroad.Set(3);
        Vehicle.Set(5);
    });
    const LevelRun& run = f.gs->Run();
    EXPECT_TRUE(run.Is(GameMode::Offroad));
    EXPECT_EQ(run.levelIndex, 3);
    EXPECT_EQ(f.gs->LevelIndexOffroadMode, 3);
    EXPECT_EQ(run.busIndex, 5);
    // Compares addresses: Bus() must hand out the table's own entry, not a copy.
    EXPECT_EQ(&run.Bus(), &BusAt(5));
    EXPECT_EQ(run.Level(), nullptr); // this scene holds no offroad levels
    // Changes the stored mode after the start; the run must still answer Offroad.
    ModeName.Set("CityMode");
    EXPECT_TRUE(f.gs->Run().Is(GameMode::Offroad));
}
