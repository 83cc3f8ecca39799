#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include <array>
#include <string>
#include <vector>

class Node;

// A junction: up to four exits (the first waypoint of each exit path) and,
// with TCActive, a signal cycle over those exits. Each phase shows "go"
// for TrafficTime seconds, then every listed exit waits 3 s (amber) before
// the next phase. The cycle freezes while the player is over 300 units away.
class WaysControl : public Behaviour {
    COMPONENT(WaysControl)
public:
    int ways = 1;
    Ref<Transform> way1, way2, way3, way4;
    int way1Mode = 0, way2Mode = 0, way3Mode = 0, way4Mode = 1;

    bool TCActive = false;
    int TrafficNumber = 1;
    int TrafficWays = 2;
    std::vector<int> trafficNumbers{0, 0, 0};
    std::vector<std::string> trafficMode{"Way1", "Way2", "Way3", "Way4"};
    float TrafficTime = 0.f;
    float TrafficTimer = 0.f;
    float TrafficWaitTimer = 3.f;
    float stopDistance = 4.f;
    std::array<Ref<Node>, 4> waysConnected;

    // Exit K (1..4): its waypoint and its mode field.
    Ref<Transform> Way(int k) const;
    int WayMode(int k) const;

    void TrafficController();

    static constexpr float kFreezeDistance = 300.f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};
