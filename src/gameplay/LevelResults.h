#pragma once
#include "gameplay/GameplayPart.h"
#include "platform/core/GameObject.h"
#include <functional>
#include <vector>

class Text;
class Button;

// The result screen after a completed level (interstitial, rating prompt,
// the three counting bonuses) and the rewards of the result and failure
// screens.
class LevelResults : public GameplayPart {
    COMPONENT(LevelResults)
public:
    Ref<GameObject> GameCompleteCanvas, GameCompletePanel, rateUsPanel, Thanks;
    std::vector<Ref<GameObject>> RateUsExit;
    Ref<Text> LvlCoinBonus, LvlTimeBonus, TotalCoins, DoubleTotalCoins;
    int LvlTime = 0, LvlCoin = 0, TotalEarnedCoins = 0;
    float CounterLvlCoin = 0.f, CounterLvlTime = 0.f, CounterTotalEarnedCoins = 0.f;
    std::vector<Ref<GameObject>> TotalStars;
    std::vector<Ref<Button>> CompleteRewardAllBtns, FailRewardAllBtns;
    // The notices of the result and failure screens.
    Ref<GameObject> internetpanel1, adnotavailpanel1;

    // The result sequence, counting up to these targets.
    void Show(int levelTime, int levelCoin, int totalEarned);
    void CheckRateUsExit(int RateIndex);
    void RateUsLaterClick();
    void OnThirdCounter();
    void StarsDisable();
    void OnCompleteReward();
    void OnFailReward();
    void RewardAdForComplete();
    void RewardAdForFail();
    void GiveRewardOnComplete();
    void GiveRewardOnFail();
    void RestartOnFailReward();
    void RewardNotAvailable1();
    void HideNotices();

private:
    void NextLevel();
    void RewardedVideo(std::function<void()> grant);
    Routine ResultSequence();
    Routine Counters();
    Routine CountUp(float& counter, int target, float perSecond, Ref<Text> label);
};
