#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include <vector>

// The second garage: five vehicles with stat bars, bought from a cash
// balance of its own ("Coin"); its confirmation passes through a loading bar
// and an interstitial before the mode screen.
class VehicleSelection : public Behaviour {
    COMPONENT(VehicleSelection)
public:
    static inline Ref<VehicleSelection> instance;

    std::vector<Ref<GameObject>> vehicles, vehicleList;
    std::vector<int> vehicleprice;                                                  // shown
    int Vehicle2Price = 0, Vehicle3Price = 0, Vehicle4Price = 0, Vehicle5Price = 0; // charged
    std::vector<int> speed, handling, grip, brake;
    Ref<Image> Speedfill, handlingfill, Gripfill, Brakefill;
    Ref<Text> TotalEarningTxt, vehiclepricetxt;
    Ref<Button> buyBtn, SelectBtn;
    Ref<GameObject> insuficientCash, internetPanel, adnotavailpanel;
    Ref<GameObject> LoadingPanel;
    Ref<Slider> slider;
    Ref<Text> LoadingText;
    Ref<GameObject> vehcicleselectionPanel, mainMenuPanel, MainMenuScript, ModePanel,
        ModeSelectionScript;
    int activeObjectIdx = 0;
    bool isLocked = false;

    void RightFun();
    void LeftFun();
    void NextBtnFun();
    void UnlockYesFun();
    void CashOKBtnFun();
    void BackButtonFun();
    void GiveCoinsReward();
    void Reward();
    void GiveReward();
    void AdNotAvailable();
    void TryBusReward();
    void GiveTruckRewardOnDailyReward();

    // Charged price of vehicle 1..4; 0 for any other.
    int ChargePrice(int vehicle) const;
    static bool Owned(int vehicle);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Browse(int step);
    void ShowVehicle(int index);
    void RefreshBars();
    void ShowPriceLabel(bool animate);
    void BuyCheck();
    void ShowFor(const Ref<GameObject>& panel, float seconds);
    void NoInternetNotice();
    Routine HideAfter(Ref<GameObject> panel, float seconds);
    Routine ConfirmAndLeave();
    Routine ProgressBar(float seconds);
};
