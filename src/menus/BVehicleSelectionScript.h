#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include <vector>

// The bus garage: a showroom of seven buses on a spawn point with stat bars
// and price; buy with coins, unlock by rewarded videos, try a locked bus for
// one menu visit, and confirm a bus with Play.
class BVehicleSelectionScript : public Behaviour {
    COMPONENT(BVehicleSelectionScript)
public:
    static inline Ref<BVehicleSelectionScript> instance;

    std::vector<Ref<GameObject>> TotalCars;
    std::vector<int> TotalCarPrice;  // an unlocked bus's entry is set to 0 in memory
    std::vector<int> GiveRewardAdNo; // videos that unlock the bus
    std::vector<int> speed, handling, brake, grip, truckSkill; // 0..100
    Ref<Image> Speedfill, handlingfill, Brakefill, Gripfill, TruckSkillFill;
    Ref<Text> SkillsText, CarPriceText, RewardAdText;
    Ref<GameObject> SpawnPoint;
    Ref<GameObject> Lock, CarBuy, Play;
    Ref<GameObject> NoCashPanel, CongratulationsPanel, RewardSuccessPanel, TotalCoins;
    Ref<GameObject> MainMenuPanel, VehiclePanel, LevelPanel;
    Ref<Animator> garageAnimator;
    Ref<GameObject> uiDragPanel;
    Ref<AudioSource> VehicleFallSound;

    int CarIndex = 0;
    bool CarLock = false;
    bool OnLeft = false, OnRight = false;
    int TotalScore = 0;

    void RightBtn();
    void LeftBtn();
    void BuyBtn();
    void PlayBtn();
    void BackBtn();
    void RewardAd();
    void OnBusTryButton();
    void GiveReward();
    void NoCashOk();
    void GiveVSFreeReward();
    void GarageAnimaor();
    void PlayFallingSound();
    void CheckCarPurchase();
    void UpdateHealthBars();
    void CheckLock();

    // A bus is unlocked when it is bus 0, owned or tried.
    static bool IsUnlocked(int bus);
    int busCount() const { return int(TotalCars.size()); }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Browse(int step);
    void ShowBus(int bus);
    void ShowUnlocked(const char* text);
    void ShowLocked();
    void Celebrate();
    void NoCashNotice();
    void SeedVideoCounters();
    void LoadVideoCounter();
    Routine HideAfter(Ref<GameObject> panel, float seconds);
    Routine ToModeScreen();
    Routine ToMainMenu();
    int Price() const;
};
