#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include <cstdint>
#include <string>
#include <vector>

// The seven-day reward calendar: each claim pays that day's coins, marks the
// day and starts a wait; after the seventh claim the cycle starts again. A
// rewarded video skips the wait.
class DailyReward7 : public Behaviour {
    COMPONENT(DailyReward7)
public:
    static inline Ref<DailyReward7> instance;
    static constexpr int kDays = 7;
    // Coins paid by the claim of day index 0..6.
    static int RewardFor(int day) { return day >= 0 && day < kDays ? 500 * (day + 1) : 0; }

    int secondsToWait = 10;
    int coinReward = 25; // configured, unused: the amounts come from RewardFor
    bool canGetReward = true;
    std::vector<Ref<Button>> rewardButton; // child 0: "not yet" cover, child 3: "claimed" mark
    Ref<Text> displayText;
    Ref<AudioSource> GetRewardSound;
    Ref<GameObject> DailyRewardPanel;
    Ref<GameObject> ClaimedNextBtn, Nextbtn; // come back later
    Ref<GameObject> ClaimNowBtn, Arrows;     // a claim is open
    Ref<GameObject> RewardPopupTemplate;     // copied on each claim
    uint64_t lastRewarded = 0, difference = 0, milisec = 0;
    float milisecToWait = 0.f, secondsLeft = 0.f;
    bool flag = false;

    bool CanGetReward();
    void GetReward();
    void RewardAd();
    void GiveReward();
    void AdNotAvailable();
    void CheckRewardPanelEnableDisable();
    void PanelCloseClick();
    void PlayLevelupSound();
    void SetInteractableFalse();
    void ResetAll();
    void CheckOnStart();
    void MyFun();
    void ShowRewrdMsg(int day, int reward, const std::string& rewardType);
    // "NEXT REWARD IN 05h 03m 09s".
    static std::string FormatWait(float secondsLeft);

protected:
    void Awake() override {
        if (!instance) instance = self<DailyReward7>();
    }
    void OnEnable() override { CheckOnStart(); }
    void Start() override;
    void Update() override;

private:
    GameObject* DayButton(int day) const; // null when out of range or missing
    static void SetChild(GameObject* button, int child, bool on);
};
