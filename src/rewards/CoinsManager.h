#pragma once
#include "platform/ui/Event.h"
#include "platform/ui/Graphic.h"
#include "rewards/Singleton.h"
#include <vector>

// The coin wallet: every menu credit and debit is a read-modify-write of
// "Score", and every coin label of the scene shows the total.
class CoinsManager : public Singleton<CoinsManager> {
    COMPONENT(CoinsManager)
public:
    // What every free-coins video pays, in the menus and the garages.
    static constexpr int kRewardCoins = 1000;

    std::vector<Ref<Text>> coinTxt;
    int totalCoins = 0;
    int defaultcoins = 0; // the wallet when "Score" was never written
    // Labels that show the total in their own format (the main menu's " $ N")
    // refresh through this; it runs after every change.
    Event<int> onCoinsChanged;

    int GetTotalCoins() const;
    void AddCoins(int amount);
    // No lower bound: callers check the total before spending.
    void DeductCoins(int amount);
    void UpdateCoinsTxt();

protected:
    void Start() override { UpdateCoinsTxt(); }
};
