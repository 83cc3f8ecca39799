#pragma once
#include "app/SavedState.h"
#include "content/level/LevelData.h"
#include "platform/core/Scene.h"
#include "support/Harness.h"
#include "traffic/AICharacterControl.h"
#include "traffic/AIVehicle.h"
#include "traffic/Node.h"
#include "traffic/ZebraCrossing.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Watches a running city for the street-life rules the end-to-end runs check.
namespace CityStreetWatch {
// City level 1 as a fresh player starts it (not yet stepped).
inline Harness CityLevelOne() {
    Harness::Options o;
    o.firstScene = "GamePlayCity";
    o.before = [] {
        SavedState::ModeName.Set("CityMode");
        SavedState::LevelIndexCityMode.Set(0);
    };
    return Harness(o);
}

// The shipped city map; an empty one (and a failed test) when unreadable.
inline const LevelData::Map& ShippedMap() {
    static const LevelData::Map map = [] {
        std::string error;
        auto m = LevelData::LoadMap(LevelData::AssetDir() + "/levels/city/map.json", &error);
        if (!m) ADD_FAILURE() << error;
        return m ? *m : LevelData::Map{};
    }();
    return map;
}

inline float GroundDistance(Vector3 a, Vector3 b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// A car's current waypoint as "path/node", for messages.
inline std::string WhereOn(const Ref<AIVehicle>& c) {
    return c->currentNode ? c->currentNode->gameObject()->parent()->name + "/" +
                                c->currentNode->gameObject()->name
                          : std::string("?");
}

inline std::vector<Ref<AIVehicle>> Cars(Scene& s) {
    std::vector<Ref<AIVehicle>> out;
    for (const auto& root : s.roots())
        if (root->name == "AIVehicle")
            if (auto d = root->GetComponent<AIVehicle>()) out.push_back(d);
    return out;
}

inline std::vector<Ref<AICharacterControl>> Pedestrians(Scene& s) {
    std::vector<Ref<AICharacterControl>> out;
    for (const auto& root : s.roots())
        if (root->CompareTag("Human"))
            if (auto ai = root->GetComponent<AICharacterControl>()) out.push_back(ai);
    return out;
}

// Inside a walkable rectangle of the map (a margin for the kerb's edge), at
// kerb height, or on a zebra crossing of the running scene.
inline bool OnWalkable(const LevelData::Map& map, Vector3 p) {
    if (std::abs(p.y - 0.15f) > 0.25f) return false;
    if (ZebraCrossing::At(p, 0.05f)) return true;
    for (const auto& a : map.walkable)
        if (std::abs(p.x - a.centre.x) <= a.size.x * 0.5f + 0.05f &&
            std::abs(p.z - a.centre.z) <= a.size.y * 0.5f + 0.05f)
            return true;
    return false;
}

// Per car: the waypoint it was last held at by a signal. A car that leaves
// such a waypoint while it does not show Go (nor did a frame before) is a
// violation. Call Observe once per frame.
class Holds {
public:
    int holds = 0, releases = 0, violations = 0;
    float maxTravel = 0.f; // the farthest any car got from where it was first seen

    void Observe(Scene& scene) {
        for (const auto& car : Cars(scene)) {
            // By handle, not address: a removed car's memory may hold a new one.
            const Key key{car.RawSlot(), car.RawGeneration()};
            auto [first, fresh] = start_.try_emplace(key, car->transform().position());
            (void)fresh;
            maxTravel =
                std::max(maxTravel, Vec3::Distance(first->second, car->transform().position()));
            Held& s = held_[key];
            // A car may leave in the frame the signal turns Go, or its driver
            // may have seen Go a frame before the signal moved on to amber.
            if (s.node && car->currentNode != s.node) {
                ++releases;
                if (!ShowsGo(s.node) && !s.goLastFrame) ++violations;
                s = {};
            }
            if (car->trafficStop && car->currentNode != s.node) {
                ++holds;
                s = {car->currentNode, false};
            }
            if (s.node) s.goLastFrame = ShowsGo(s.node);
        }
    }
    // A new scene: forget its cars.
    void Forget() {
        held_.clear();
        start_.clear();
    }

private:
    struct Held {
        Ref<Transform> node;
        bool goLastFrame = false;
    };
    static bool ShowsGo(const Ref<Transform>& node) {
        auto n = node->gameObject()->GetComponent<Node>();
        return n && n->trafficMode == TrafficMode::Go;
    }
    using Key = std::pair<uint32_t, uint32_t>;
    std::map<Key, Held> held_;
    std::map<Key, Vector3> start_;
};
} // namespace CityStreetWatch
