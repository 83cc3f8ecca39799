#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include <vector>

// The ordered checkpoints of the level: the first is shown at start, each
// later one when the bus passes the one before.
class Checkpoint : public Behaviour {
    COMPONENT(Checkpoint)
public:
    static inline Ref<Checkpoint> instance;
    std::vector<Ref<Transform>> checkpoints;

protected:
    void Awake() override { instance = self<Checkpoint>(); }
    void Start() override;
};
