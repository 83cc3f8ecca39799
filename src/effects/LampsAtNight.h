#pragma once
#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include <vector>

// Shows its lamps and lights its glowing materials while the night look is
// on: cars spawned after dark come
// with their lamps lit, and every lamp goes out again at dawn.
class LampsAtNight : public Behaviour {
    COMPONENT(LampsAtNight)
public:
    Ref<GameObject> lamps;
    // Materials that glow `glow` at night and not by day (lit windows).
    std::vector<MaterialPtr> glowing;
    Color glow = Color::Black();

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
