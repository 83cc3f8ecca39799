#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <vector>

// The reward pop-up's picture: shows the picture of the day just claimed.
class objectoff : public Behaviour {
    COMPONENT(objectoff)
public:
    std::vector<Ref<GameObject>> RewardImages; // one per day

    void Close();

protected:
    void Start() override;

private:
    Routine ShowClaimedDay();
};

// A placeholder of the calendar panel.
class CheckRewardDay : public Behaviour {
    COMPONENT(CheckRewardDay)
public:
    static inline Ref<CheckRewardDay> instance;
    std::vector<Ref<GameObject>> Buttons;

protected:
    void Awake() override { instance = self<CheckRewardDay>(); }
    void OnEnable() override;

private:
    Routine Idle();
};
