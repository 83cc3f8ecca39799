#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <vector>

class Rigidbody;

// A bus's doors: each leaf slides from where it was built by its offset
// while the bus is held at a stop (its body kinematic), and back when it
// drives on. Without a body the doors stay shut (the garage).
class BusDoors : public Behaviour {
    COMPONENT(BusDoors)
public:
    Ref<Rigidbody> body;
    std::vector<Ref<Transform>> leaves;
    std::vector<Vector3> openOffsets; // local, one per leaf
    float openSeconds = 0.8f;

    float openAmount() const { return open_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<Vector3> closed_;
    float open_ = 0.f;
};
