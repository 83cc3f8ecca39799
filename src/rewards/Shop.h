#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// The shop panel: navigation and the free-coins video worth 500 coins.
class Shop : public Behaviour {
    COMPONENT(Shop)
public:
    static inline Ref<Shop> instance;
    static constexpr int kFreeCoins = 500;

    Ref<GameObject> ShopPanel;
    Ref<GameObject> RewardSuccessPanel; // shown for 2.5 s after the video

    void OpenShopPanel();
    void Back();
    void OnClick_FreeCoinsReward();
    void GiveReward();
    void AdNotAvailable();

protected:
    void Awake() override { instance = self<Shop>(); }

private:
    Routine HideSuccessPanel();
};

// Marks an object as part of the shop; it has no behaviour.
class shop : public Behaviour {
    COMPONENT(shop)
};
