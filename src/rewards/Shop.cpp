/*
 * Opens and closes the shop panel and runs the free-coins video, whose success pays the wallet and
 * shows a panel that a coroutine hides again.
 */
#include "rewards/Shop.h"
#include "app/SoundManager.h"
#include "rewards/CoinsManager.h"
#include "rewards/RewardedVideo.h"

void Shop::OpenShopPanel() {
    SoundManager::Click();
    if (ShopPanel) ShopPanel->SetActive(true);
}

void Shop::Back() {
    SoundManager::Click();
    if (ShopPanel) ShopPanel->SetActive(false);
}

void Shop::OnClick_FreeCoinsReward() {
    SoundManager::Click();
    // The callbacks may run after the shop is gone, so they hold a handle and test it.
    Ref<Shop> me = self<Shop>();
    RewardedVideo::Request(
        [me] {
            if (me) me->GiveReward();
        },
        [me] {
            if (me) me->AdNotAvailable();
        });
}

void Shop::GiveReward() {
    if (auto wallet = CoinsManager::Instance()) wallet->AddCoins(kFreeCoins);
    // The coins are already paid, so a missing panel costs only the message.
    if (!RewardSuccessPanel) return;
    RewardSuccessPanel->SetActive(true);
    StartCoroutine(HideSuccessPanel());
}

Routine Shop::HideSuccessPanel() {
    co_await WaitForSeconds{2.5f};
    if (RewardSuccessPanel) RewardSuccessPanel->SetActive(false);
}

void Shop::AdNotAvailable() {
    RewardedVideo::ShowNoAd();
}
