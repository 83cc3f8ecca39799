#include "content/menu/MenuConfig.h"
#include "content/menu/MenuContext.h"
#include "content/menu/MenuWidgets.h"
#include "rewards/DailyRewardTimers.h"
#include "rewards/RewardedVideo.h"

namespace {
TimedReward* AddTimer(GameObject* host, int n) {
    switch (n) {
    case 1:
        return host->AddComponent<DailyReward1>();
    case 2:
        return host->AddComponent<DailyReward2>();
    case 3:
        return host->AddComponent<DailyReward3>();
    case 4:
        return host->AddComponent<DailyReward4>();
    default:
        return host->AddComponent<DailyReward5>();
    }
}
} // namespace

void GuardWithTimer(MenuContext& m, int n, Button* button) {
    // The timers live on an always-active object so their keys are set up at
    // menu start, whichever panel shows their button.
    GameObject* host = GameObject::Create("Timer" + std::to_string(n), m.controllers);
    TimedReward* timer = AddTimer(host, n);
    timer->msToWait = MenuConfig::TimerMs[size_t(n)];
    timer->guardedButton = button;
    GameObject* b = button->gameObject();
    auto rt = b->GetComponent<RectTransform>();
    float w = rt ? rt->sizeDelta.x : 200.f;
    Text* label = Ui::Label(b, "Timer", " ", 28, {0.5f, 0.f}, {0, -22}, {std::max(w, 200.f), 40},
                            MenuWidgets::Gold);
    label->bold = true;
    timer->TimerVS = label;
    // The cool-down starts with a press that could request a video (without
    // network the press only shows the notice); the reward handler runs first.
    Ref<TimedReward> t(timer);
    button->onClick.AddListener([t] {
        if (t && RewardedVideo::NetworkReachable()) t->RegisterClick();
    });
    m.timers[n] = timer;
}
