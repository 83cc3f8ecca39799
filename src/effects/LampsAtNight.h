#pragma once
#include "platform/core/Component.h"
#include <vector>

// Shows its lamps while the night look is on: cars spawned after dark come
// with their lamps lit, and every lamp goes out again at dawn.
class LampsAtNight : public Behaviour {
    COMPONENT(LampsAtNight)
public:
    Ref<GameObject> lamps;

    // Switches every enabled instance, and the ones enabled later.
    static void SetNight(bool on);
    static bool Night() { return night_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply() const;
    static inline bool night_ = false;
    static inline std::vector<LampsAtNight*> live_;
};
