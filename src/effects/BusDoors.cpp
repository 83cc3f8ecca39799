/*
 * Slides door leaves between the shut positions recorded by Start and their offsets, driven by one
 * opening share that Update moves towards 1 or 0.
 */
#include "effects/BusDoors.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

void BusDoors::Start() {
    closed_.clear();
    // A missing leaf takes a slot too, keeping the indices matched.
    for (const auto& leaf : leaves) closed_.push_back(leaf ? leaf->localPosition() : Vec3::zero);
}

void BusDoors::Update() {
    const float target = body && body->isKinematic ? 1.f : 0.f;
    const float next = Mathf::MoveTowards(open_, target, Time::deltaTime / openSeconds);
    if (next == open_) return;
    open_ = next;
    // Out first, then along: plug doors.
    const float out = Mathf::Clamp01(open_ * 3.f), along = Mathf::SmoothStep(0.f, 1.f, open_);
    for (size_t i = 0; i < leaves.size() && i < closed_.size() && i < openOffsets.size(); ++i)
        if (leaves[i]) {
            // x and y finish at a third of the opening; z eases throughout.
            Vector3 o = openOffsets[i];
            leaves[i]->SetLocalPosition(closed_[i] + Vector3(o.x * out, o.y * out, o.z * along));
        }
}
