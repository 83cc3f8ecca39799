#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <vector>

// The first destination of each level, by level index.
class CityStartTargets : public Behaviour {
    COMPONENT(CityStartTargets)
public:
    static inline Ref<CityStartTargets> instance;
    std::vector<Ref<GameObject>> StartTargets;

protected:
    void Awake() override { instance = self<CityStartTargets>(); }
    int ExecutionOrder() const override { return -200; }
};
