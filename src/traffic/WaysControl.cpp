/*
 * Awake labels the exit waypoints, Start caches their Nodes, and Update runs down a go timer, then
 * a wait timer, before moving to the next phase. TrafficController writes the resulting mode onto
 * the Nodes, where TrafficLight reads it.
 */
#include "traffic/WaysControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "traffic/AIContoller.h"
#include "traffic/Node.h"

Ref<Transform> WaysControl::Way(int k) const {
    switch (k) {
    case 1:
        return way1;
    case 2:
        return way2;
    case 3:
        return way3;
    case 4:
        return way4;
    default:
        return {};
    }
}

int WaysControl::WayMode(int k) const {
    switch (k) {
    case 1:
        return way1Mode;
    case 2:
        return way2Mode;
    case 3:
        return way3Mode;
    case 4:
        return way4Mode;
    default:
        return 0;
    }
}

void WaysControl::Awake() {
    for (int k = 1; k <= 4 && k <= ways; ++k) {
        auto w = Way(k);
        if (!w) continue;
        // Done in Awake because VehiclePath::Start copies the first node's mode along its whole
        // path.
        if (auto n = w->gameObject()->GetComponent<Node>())
            n->mode = WayMode(k) == 1 ? "TwoWay" : "OnWay";
    }
}

void WaysControl::Start() {
    for (int k = 1; k <= 4; ++k)
        if (auto w = Way(k)) waysConnected[size_t(k - 1)] = w->gameObject()->GetComponent<Node>();
    TrafficWaitTimer = 3.f;
    if (TCActive) {
        TrafficTimer = TrafficTime;
        TrafficController();
    }
}

void WaysControl::Update() {
    if (!TCActive) return;
    auto m = AIContoller::manager;
    if (!m || !m->player) return;
    if (Vec3::Distance(m->player->position(), transform().position()) > kFreezeDistance) return;
    TrafficTimer = Mathf::MoveTowards(TrafficTimer, 0.f, Time::deltaTime);
    // MoveTowards lands exactly on its target, so the comparison with 0 is reliable.
    if (TrafficTimer == 0.f) {
        TrafficWaitTimer = Mathf::MoveTowards(TrafficWaitTimer, 0.f, Time::deltaTime);
        if (TrafficWaitTimer == 0.f) {
            // Phases count from 1: with TrafficWays at 2 the order is 1, 2, 1.
            TrafficNumber = TrafficNumber >= TrafficWays ? 1 : TrafficNumber + 1;
            TrafficTimer = TrafficTime;
            TrafficWaitTimer = 3.f;
        }
    }
    TrafficController();
}

void WaysControl::TrafficController() {
    // The wait timer leaves its full 3 s only during the wait, so it doubles as the amber flag;
    // Start and the phase change must restore that same value.
    const bool amber = TrafficWaitTimer != 3.f;
    for (size_t i = 0; i < trafficNumbers.size(); ++i) {
        for (size_t k = 0; k < trafficMode.size() && k < waysConnected.size(); ++k) {
            // Bit k of a phase's mask selects exit k + 1: a mask of 5 covers exits 1 and 3.
            if (!(trafficNumbers[i] >> k & 1) || !waysConnected[k]) continue;
            Node& n = *waysConnected[k];
            if (amber)
                n.trafficMode = TrafficMode::Wait;
            else
                n.trafficMode = int(i) == TrafficNumber - 1 ? TrafficMode::Go : TrafficMode::Stop;
            n.trafficNode = true;
        }
    }
}
