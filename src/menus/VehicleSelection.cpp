/*
 * Lets the player browse a ring of vehicles, buy the one shown and confirm it for the run.
 * activeObjectIdx is the shared state: display, stat bars, price label, purchase and confirmation
 * all read it. Ownership lives in the saved state, and Update derives the buttons and isLocked
 * from it each frame. NextBtnFun then either goes to the purchase or stores the vehicle and starts
 * the loading bar and the leaving routine side by side.
 */
#include "menus/VehicleSelection.h"
#include "app/SavedState.h"
#include "app/SoundManager.h"
#include "effects/UiTween.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/AdService.h"
#include "rewards/CoinsManager.h"
#include "rewards/RewardedVideo.h"

namespace {
void ShowButton(const Ref<Button>& b, bool on) {
    if (b) b->gameObject()->SetActive(on);
}
// Gives 0 for an index outside the list, so a stat or price list shorter than the vehicle list is
// harmless.
int At(const std::vector<int>& v, int i) {
    return i >= 0 && i < int(v.size()) ? v[size_t(i)] : 0;
}
} // namespace

// Saved keys count from 1 and vehicles from 0: vehicle 0 is key 1, vehicle 4 is key 5. Every write
// of ownership needs the same shift.
bool VehicleSelection::Owned(int vehicle) {
    return SavedState::AltGarageVehicle[vehicle + 1].Get() == 1;
}

// The field names count from 1 too, so index 1 is charged Vehicle2Price. The label takes its
// figure from vehicleprice instead, so a price change has to be made in both places.
int VehicleSelection::ChargePrice(int vehicle) const {
    switch (vehicle) {
    case 1:
        return Vehicle2Price;
    case 2:
        return Vehicle3Price;
    case 3:
        return Vehicle4Price;
    case 4:
        return Vehicle5Price;
    default:
        return 0;
    }
}

void VehicleSelection::Awake() {
    instance = self<VehicleSelection>();
}

void VehicleSelection::OnEnable() {
    ShowVehicle(activeObjectIdx);
    if (TotalEarningTxt) TotalEarningTxt->text = " $ " + std::to_string(SavedState::Coin.Get());
    isLocked = false;
    // Runs on each enable, before Update asks Owned, so the first vehicle is selectable even with
    // an empty save.
    SavedState::AltGarageVehicle[1].Set(1); // vehicle 0 is always owned
    if (activeObjectIdx == 0 && vehiclepricetxt) vehiclepricetxt->text = "Own";
    RefreshBars();
}

// Recomputes the buttons and isLocked from the saved ownership every frame, so browsing or a
// recorded purchase needs no refresh call of its own.
void VehicleSelection::Update() {
    ShowButton(buyBtn, false);
    ShowButton(SelectBtn, true);
    isLocked = false;
    if (!Owned(activeObjectIdx)) {
        ShowButton(buyBtn, true);
        ShowButton(SelectBtn, false);
        isLocked = true;
    }
}

void VehicleSelection::ShowVehicle(int index) {
    // Only the vehicle shown and its entry are up, whatever was browsed before.
    for (int i = 0; i < int(vehicleList.size()); ++i) SetActive(vehicleList[size_t(i)], i == index);
    for (int i = 0; i < int(vehicles.size()); ++i) SetActive(vehicles[size_t(i)], i == index);
}

// Stats are on a scale of 100 and fills on a scale of 1, so a speed of 75 fills the bar to 0.75.
// Bars without an image are skipped.
void VehicleSelection::RefreshBars() {
    struct Bar {
        Ref<Image>& fill;
        const std::vector<int>& stat;
    };
    for (Bar b : {Bar{Speedfill, speed}, Bar{handlingfill, handling}, Bar{Gripfill, grip},
                  Bar{Brakefill, brake}})
        if (b.fill)
            StartCoroutine(
                UiTween::FillTo(b.fill, float(At(b.stat, activeObjectIdx)) / 100.f, 0.3f));
}

void VehicleSelection::ShowPriceLabel(bool animate) {
    if (!vehiclepricetxt) return;
    if (activeObjectIdx == 0) {
        vehiclepricetxt->text = "Own";
    } else if (Owned(activeObjectIdx)) {
        vehiclepricetxt->text = "Purchased";
    } else {
        std::string price = "$" + std::to_string(At(vehicleprice, activeObjectIdx));
        if (animate)
            StartCoroutine(UiTween::ScrambleTo(vehiclepricetxt, price, 0.5f));
        else
            vehiclepricetxt->text = price;
    }
}

void VehicleSelection::RightFun() {
    Log::Info(std::to_string(activeObjectIdx));
    Browse(+1);
}
void VehicleSelection::LeftFun() {
    Browse(-1);
}

// Adding n before the modulo keeps the step back from 0 positive: with five vehicles, (0 - 1 + 5)
// % 5 = 4, and going on from 4 gives 0. The count comes from vehicleList, so vehicles and the stat
// lists need the same order.
void VehicleSelection::Browse(int step) {
    SoundManager::Click();
    int n = int(vehicleList.size());
    if (n == 0) return;
    activeObjectIdx = (activeObjectIdx + step + n) % n;
    ShowVehicle(activeObjectIdx);
    RefreshBars();
    ShowPriceLabel(true);
}

// The one button serves both cases: on a locked vehicle it tries to buy and stays on this screen,
// otherwise it stores the choice and leaves.
void VehicleSelection::NextBtnFun() {
    SoundManager::Click();
    if (isLocked) {
        BuyCheck();
        return;
    }
    SavedState::Vehicle.Set(activeObjectIdx);
    SetActive(LoadingPanel, true);
    StartCoroutine(ProgressBar(2.f));
    StartCoroutine(ConfirmAndLeave());
}

Routine VehicleSelection::ProgressBar(float seconds) {
    for (float t = 0.f; t < seconds;) {
        t += Time::deltaTime;
        float v = Mathf::Clamp01(t / seconds);
        if (slider) slider->SetValue(v);
        if (LoadingText) LoadingText->text = std::to_string(int(v * 100.f)) + "%";
        co_await NextFrame{};
    }
}

// The two waits add up to the two seconds given to ProgressBar, and both run on scaled time;
// change them together. The mode screen is activated before the loading panel is hidden, so there
// is no gap between them.
Routine VehicleSelection::ConfirmAndLeave() {
    co_await WaitForSeconds{1.5f};
    AdService::Get().ShowInterstitial();
    co_await WaitForSeconds{0.5f};
    SetActive(ModePanel, true);
    SetActive(ModeSelectionScript, true);
    SetActive(LoadingPanel, false);
    SetActive(vehcicleselectionPanel, false);
}

void VehicleSelection::BuyCheck() {
    int v = activeObjectIdx;
    if (v >= 1 && v <= 4 && ChargePrice(v) < SavedState::Coin.Get() && !Owned(v))
        UnlockYesFun();
    else
        ShowFor(insuficientCash, 2.f);
}

// Checks the range and the balance itself, as it is public and can be called without BuyCheck. A
// balance of 5000 and a price of 3000 store 2000 and mark the vehicle as owned; with too little
// money only the balance text is rewritten.
void VehicleSelection::UnlockYesFun() {
    int v = activeObjectIdx, coins = SavedState::Coin.Get();
    if (v >= 1 && v <= 4 && coins >= ChargePrice(v)) {
        coins -= ChargePrice(v);
        SavedState::Coin.Set(coins);
        SavedState::AltGarageVehicle[v + 1].Set(1);
        ShowButton(buyBtn, false);
        ShowButton(SelectBtn, true);
        if (vehiclepricetxt) vehiclepricetxt->text = "Purchased";
        isLocked = false;
    }
    if (TotalEarningTxt) TotalEarningTxt->text = "$" + std::to_string(coins) + " ";
}

void VehicleSelection::CashOKBtnFun() {
    SoundManager::Click();
    SetActive(insuficientCash, false);
}

void VehicleSelection::BackButtonFun() {
    SoundManager::Click();
    SetActive(mainMenuPanel, true);
    // MainMenuScript is the GameObject field of this class here, not the menu's script type.
    SetActive(MainMenuScript, true);
    SetActive(vehcicleselectionPanel, false);
}

// The new balance is saved before the text animates, so the coins count even if the animation is
// cut short. Only the amount comes from CoinsManager; the balance is this garage's own.
void VehicleSelection::GiveCoinsReward() {
    int coins = SavedState::Coin.Get() + CoinsManager::kRewardCoins;
    SavedState::Coin.Set(coins);
    if (TotalEarningTxt)
        StartCoroutine(UiTween::ScrambleTo(TotalEarningTxt, " $ " + std::to_string(coins), 1.f));
}

void VehicleSelection::NoInternetNotice() {
    if (!RewardedVideo::NetworkReachable()) ShowFor(internetPanel, 2.5f);
}

void VehicleSelection::Reward() {
    NoInternetNotice();
}
void VehicleSelection::GiveReward() {
    NoInternetNotice();
}

void VehicleSelection::AdNotAvailable() {
    ShowFor(adnotavailpanel, 2.5f);
}

void VehicleSelection::TryBusReward() {
    SavedState::TryBus[activeObjectIdx].Set(1);
    ShowButton(buyBtn, false);
    ShowButton(SelectBtn, true);
    isLocked = false;
    if (vehiclepricetxt) vehiclepricetxt->text = "Purchased";
}

void VehicleSelection::GiveTruckRewardOnDailyReward() {
    Log::Info(" Vehicle Unlock Called");
    ShowButton(buyBtn, false);
    if (vehiclepricetxt) vehiclepricetxt->text = "Purchased";
    isLocked = false;
    Log::Info("Give Reward 5");
}

void VehicleSelection::ShowFor(const Ref<GameObject>& panel, float seconds) {
    if (!panel) return;
    panel->SetActive(true);
    StartCoroutine(HideAfter(panel, seconds));
}

// The panel is taken by value because the coroutine outlives the call: a reference parameter could
// dangle once the wait has suspended it.
Routine VehicleSelection::HideAfter(Ref<GameObject> panel, float seconds) {
    co_await WaitForSeconds{seconds};
    SetActive(panel, false);
}
