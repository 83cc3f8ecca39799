/*
 * Keeps the coin total in the saved Score and, after each change, reads it back to refresh the
 * labels and listeners.
 */
#include "rewards/CoinsManager.h"
#include "app/SavedState.h"
#include <string>

int CoinsManager::GetTotalCoins() const {
    return SavedState::Score.Get(defaultcoins);
}

void CoinsManager::AddCoins(int amount) {
    SavedState::Score.Set(GetTotalCoins() + amount);
    UpdateCoinsTxt();
}

void CoinsManager::DeductCoins(int amount) {
    SavedState::Score.Set(GetTotalCoins() - amount);
    UpdateCoinsTxt();
}

void CoinsManager::UpdateCoinsTxt() {
    // A copy: AddCoins and DeductCoins start from the saved value instead.
    totalCoins = GetTotalCoins();
    for (auto& label : coinTxt)
        if (label) label->text = std::to_string(totalCoins);
    onCoinsChanged.Invoke(totalCoins);
}
