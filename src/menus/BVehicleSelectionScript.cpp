/*
 * Runs the bus garage around CarIndex, the bus on show. Opening the panel or browsing sets
 * CarIndex, places that bus in the showroom, then redraws lock, price and stat bars. Coins and
 * reward videos unlock a bus by writing saved flags, which IsUnlocked reads back to decide what
 * the buttons show. CarLock holds the last result and is what PlayBtn obeys. Saved flags must
 * therefore be written before the lock display is refreshed.
 */
#include "menus/BVehicleSelectionScript.h"
#include "app/GeneralScript.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "effects/UiTween.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "rewards/CoinsManager.h"
#include "rewards/RewardedVideo.h"

namespace {
// Reads a per-bus list that may be shorter than the showroom: an index outside it gives 0 instead
// of reading past the end.
int At(const std::vector<int>& v, int i) {
    return i >= 0 && i < int(v.size()) ? v[size_t(i)] : 0;
}
void PlayPurchaseSound() {
    if (auto sm = SoundManager::instance)
        if (sm->BuyVehicle) sm->BuyVehicle->Play();
}
} // namespace

// Bus 0 needs no saved flag, so a fresh save has a bus to play.
bool BVehicleSelectionScript::IsUnlocked(int bus) {
    return bus == 0 || SavedState::BuyVehicle[bus].Get() == 1 || SavedState::TryBus[bus].Get() == 1;
}

void BVehicleSelectionScript::Awake() {
    instance = self<BVehicleSelectionScript>(); // the menu's start ended the tries
    // Has to come before LoadVideoCounter first runs, since that overwrites GiveRewardAdNo with
    // the saved counters.
    SeedVideoCounters();
}

int BVehicleSelectionScript::Price() const {
    return At(TotalCarPrice, CarIndex);
}

void BVehicleSelectionScript::OnEnable() {
    int n = busCount();
    int saved = SavedState::Vehicle.Get();
    CarIndex = saved;
    // A saved index can lie outside the showroom: with 7 buses, 9 becomes 6 and -2 becomes 0. Only
    // CarIndex is corrected here; the saved value changes when PlayBtn confirms a bus. With no
    // buses the clamp is skipped, as its upper bound would be -1.
    if (n > 0 && (saved < 0 || saved >= n)) {
        CarIndex = std::clamp(saved, 0, n - 1);
        Log::Warning("\"Vehicle\" holds " + std::to_string(saved) + ", outside 0.." +
                     std::to_string(n - 1) + "; showing bus " + std::to_string(CarIndex));
    }
    ShowBus(CarIndex);
    CheckLock();
    CheckCarPurchase();
    UpdateHealthBars();
}

// Expects CarIndex to equal bus already, because LoadVideoCounter at the end works on CarIndex and
// not on the parameter.
void BVehicleSelectionScript::ShowBus(int bus) {
    // Only the bus shown stands in the showroom, whatever was browsed before.
    for (int i = 0; i < busCount(); ++i) SetActive(TotalCars[size_t(i)], i == bus);
    if (bus < 0 || bus >= busCount() || !TotalCars[size_t(bus)]) return;
    if (SpawnPoint)
        TotalCars[size_t(bus)]->transform().SetPosition(SpawnPoint->transform().position());
    LoadVideoCounter();
}

void BVehicleSelectionScript::ShowUnlocked(const char* text) {
    SetActive(Lock, false);
    SetActive(CarBuy, false);
    SetActive(Play, true);
    CarLock = false;
    // Clears the price in memory only, so Price() gives 0 for this bus from here on; the saved
    // flags are what keep it unlocked.
    if (CarIndex >= 0 && CarIndex < int(TotalCarPrice.size())) TotalCarPrice[size_t(CarIndex)] = 0;
    if (CarPriceText) CarPriceText->text = text;
}

void BVehicleSelectionScript::ShowLocked() {
    SetActive(Lock, true);
    SetActive(CarBuy, true);
    SetActive(Play, false);
    CarLock = true;
    if (CarPriceText) CarPriceText->text = std::to_string(Price()) + "$";
}

// Sets the locked state first and lifts it if the bus is unlocked. It leaves the price text of a
// locked bus alone; ShowLocked writes that.
void BVehicleSelectionScript::CheckLock() {
    SetActive(Lock, true);
    SetActive(CarBuy, true);
    SetActive(Play, false);
    CarLock = true;
    if (IsUnlocked(CarIndex)) ShowUnlocked("PURCHASED");
}

void BVehicleSelectionScript::CheckCarPurchase() {
    if (!IsUnlocked(CarIndex)) {
        Log::Info("CheckCarPurchase:False");
        ShowLocked();
    } else {
        Log::Info("CheckCarPurchase:True");
        ShowUnlocked("PURCHASED");
    }
}

void BVehicleSelectionScript::UpdateHealthBars() {
    struct Bar {
        Ref<Image>& fill;
        const std::vector<int>& stat;
    };
    // Stats are percentages and fills run from 0 to 1, so a speed of 75 fills its bar to 0.75 over
    // 0.3 seconds. A missing stat counts as 0.
    for (Bar b : {Bar{Speedfill, speed}, Bar{handlingfill, handling}, Bar{Brakefill, brake},
                  Bar{Gripfill, grip}, Bar{TruckSkillFill, truckSkill}})
        if (b.fill)
            StartCoroutine(UiTween::FillTo(b.fill, float(At(b.stat, CarIndex)) / 100.f, 0.3f));
    if (SkillsText) SkillsText->text = std::to_string(At(truckSkill, CarIndex));
}

void BVehicleSelectionScript::RightBtn() {
    Browse(+1);
}
void BVehicleSelectionScript::LeftBtn() {
    Browse(-1);
}

void BVehicleSelectionScript::Browse(int step) {
    if (auto sm = SoundManager::instance) sm->ButtonClick1();
    Ref<BVehicleSelectionScript> me = self<BVehicleSelectionScript>();
    // The sound comes 0.2 seconds later, so the callback checks that the component still exists.
    Invoke(
        [me] {
            if (me) me->PlayFallingSound();
        },
        0.2f);
    int n = busCount();
    if (n == 0) return;
    OnRight = step > 0;
    OnLeft = step < 0;
    // Wraps at both ends. Adding n keeps the left step from going negative: with 7 buses, 0 - 1 +
    // 7 gives 6, and 6 + 1 + 7 gives 0.
    CarIndex = (CarIndex + step + n) % n;
    ShowBus(CarIndex); // hides the bus just left
    if (CarPriceText) CarPriceText->text = std::to_string(Price()) + "$";
    CheckLock();
    CheckCarPurchase();
    UpdateHealthBars();
}

// Compares the coin total with the price, then either shows the no-cash notice or records the
// purchase. The price is copied first because the list entry is zeroed on the way.
void BVehicleSelectionScript::BuyBtn() {
    auto wallet = CoinsManager::Instance();
    TotalScore = wallet ? wallet->GetTotalCoins() : SavedState::Score.Get();
    SoundManager::Click();
    bool present = CarIndex >= 0 && CarIndex < busCount() && TotalCars[size_t(CarIndex)];
    int price = Price();
    // Having exactly the price is enough: 500 coins buy a bus at 500, 499 do not. An empty
    // showroom slot is refused with the same notice.
    if (!present || TotalScore < price) {
        NoCashNotice();
    } else {
        TotalScore -= price;
        if (wallet) wallet->DeductCoins(price);
        // Saved before CheckCarPurchase, which reads this flag; the other way round the bus would
        // still show as locked.
        SavedState::BuyVehicle[CarIndex].Set(1);
        if (CarIndex < int(TotalCarPrice.size())) TotalCarPrice[size_t(CarIndex)] = 0;
        Celebrate();
        CheckCarPurchase();
    }
    CheckLock();
}

void BVehicleSelectionScript::Celebrate() {
    SetActive(CongratulationsPanel, true);
    PlayPurchaseSound();
    if (CongratulationsPanel) StartCoroutine(HideAfter(CongratulationsPanel, 2.f));
}

void BVehicleSelectionScript::NoCashNotice() {
    SetActive(NoCashPanel, true);
    if (NoCashPanel) StartCoroutine(HideAfter(NoCashPanel, 2.f));
}

// Holds its own reference to the panel, so one routine serves both the congratulations and the
// no-cash panel.
Routine BVehicleSelectionScript::HideAfter(Ref<GameObject> panel, float seconds) {
    co_await WaitForSeconds{seconds};
    SetActive(panel, false);
}

void BVehicleSelectionScript::NoCashOk() {
    SoundManager::Click();
    SetActive(NoCashPanel, false);
}

void BVehicleSelectionScript::PlayBtn() {
    SoundManager::Click();
    // Relies on CarLock from the last refresh, not on the saved flags. A locked bus is never
    // stored as the chosen one.
    if (CarLock) {
        NoCashNotice();
        return;
    }
    SavedState::Vehicle.Set(CarIndex);
    if (RewardedVideo::NetworkReachable()) Analytics::LogEvent(std::to_string(CarIndex));
    StartCoroutine(ToModeScreen());
}

Routine BVehicleSelectionScript::ToModeScreen() {
    co_await WaitForSecondsRealtime{0.f};
    SetActive(LevelPanel, true);
    SetActive(VehiclePanel, false);
}

void BVehicleSelectionScript::BackBtn() {
    SoundManager::Click();
    StartCoroutine(ToMainMenu());
}

Routine BVehicleSelectionScript::ToMainMenu() {
    co_await WaitForSecondsRealtime{0.f};
    SetActive(LevelPanel, false);
    SetActive(MainMenuPanel, true);
    SetActive(VehiclePanel, false);
}

// Copies the starting video counts into the save once; CarRewardAD marks that as done. Without the
// mark, each start would undo the videos already watched.
void BVehicleSelectionScript::SeedVideoCounters() {
    if (SavedState::CarRewardAD.Get() != 0) return;
    Log::Info("CheckCarAdNo");
    for (int i = 0; i < 7; ++i) SavedState::RewardCar[i].Set(At(GiveRewardAdNo, i));
    SavedState::CarRewardAD.Set(1);
}

// Brings the saved count into GiveRewardAdNo and the label. RewardAd compares against that list,
// so it must be reloaded after each change to the saved counter.
void BVehicleSelectionScript::LoadVideoCounter() {
    if (CarIndex < 0 || CarIndex >= int(GiveRewardAdNo.size())) return;
    int left = SavedState::RewardCar[CarIndex].Get();
    GiveRewardAdNo[size_t(CarIndex)] = left;
    if (RewardAdText) RewardAdText->text = "(" + std::to_string(left) + ")";
}

void BVehicleSelectionScript::RewardAd() {
    SoundManager::Click();
    Ref<BVehicleSelectionScript> me = self<BVehicleSelectionScript>();
    RewardedVideo::Request([me] {
        if (!me) return;
        Log::Info("VSGiveCarReward");
        // The last video unlocks the bus instead of counting down. From 3, the first video leaves
        // 2, the second leaves 1, and the third finds 1 < 2 and unlocks.
        if (At(me->GiveRewardAdNo, me->CarIndex) < 2) {
            Log::Info("VSGiveCarReward:BuyVehicle");
            SavedState::BuyVehicle[me->CarIndex].Set(1);
            me->Celebrate();
            me->CheckCarPurchase();
        } else {
            Log::Info("VSGiveCarReward=-1");
            auto key = SavedState::RewardCar[me->CarIndex];
            key.Set(key.Get() - 1);
            me->LoadVideoCounter(); // the next video compares against what is left
        }
    });
}

// Sets TryBus and leaves BuyVehicle alone, so the bus counts as unlocked without being owned. The
// buttons and CarLock are set here directly, so Play works at once.
void BVehicleSelectionScript::OnBusTryButton() {
    SoundManager::Click();
    Ref<BVehicleSelectionScript> me = self<BVehicleSelectionScript>();
    RewardedVideo::Request([me] {
        if (!me) return;
        SavedState::TryBus[me->CarIndex].Set(1);
        SetActive(me->CarBuy, false);
        SetActive(me->Lock, false);
        SetActive(me->Play, true);
        me->CarLock = false;
        if (me->CarPriceText) me->CarPriceText->text = "Purchased";
        me->Celebrate();
    });
}

// Captures nothing of the garage and looks the wallet up when the reward arrives; without a wallet
// no coins are added.
void BVehicleSelectionScript::GiveReward() {
    RewardedVideo::Request([] {
        if (auto wallet = CoinsManager::Instance()) wallet->AddCoins(CoinsManager::kRewardCoins);
    });
}

void BVehicleSelectionScript::GiveVSFreeReward() {
    Log::Info("CheckOnGiveReward");
    SetActive(RewardSuccessPanel, true);
    SetActive(TotalCoins, true);
}

// Enables the animator before setting its trigger. Without an animator the drag panel is not shown
// either.
void BVehicleSelectionScript::GarageAnimaor() {
    if (!garageAnimator) return;
    garageAnimator->SetEnabled(true);
    garageAnimator->SetTrigger("PlayGarageCameraAnim");
    SetActive(uiDragPanel, true);
}

void BVehicleSelectionScript::PlayFallingSound() {
    if (VehicleFallSound) VehicleFallSound->Play();
}
