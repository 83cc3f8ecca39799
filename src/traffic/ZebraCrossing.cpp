/*
 * Tells which crossings are enabled and whether someone was on one lately. OnEnable caches the
 * centre and reach and joins a shared list, which At searches in order of enabling and OnDisable
 * leaves. MarkOccupied stamps the current frame on the crossing and on a variable shared by them
 * all, and the occupancy queries compare those stamps with the frame count.
 */
#include "traffic/ZebraCrossing.h"
#include "platform/core/Time.h"
#include "traffic/Node.h"
#include <algorithm>
#include <cmath>

namespace {
std::vector<ZebraCrossing*>& Enabled() {
    static std::vector<ZebraCrossing*> list;
    return list;
}
int64_t anyOccupiedFrame = -2; // the last frame someone was on any crossing
} // namespace

bool ZebraCrossing::AnyOccupied() {
    // A stamp from frame 10 holds through frame 11 and lapses at 12; the initial -2 already fails
    // at frame 0, where the limit is -1.
    return anyOccupiedFrame >= int64_t(Time::frameCount) - 1;
}

bool ZebraCrossing::ShowsWalk() const {
    return !signal || signal->trafficMode == TrafficMode::Stop;
}

bool ZebraCrossing::Contains(Vector3 p, float margin) const {
    const Vector3 d = p - centre_;
    const float r = reach_ + margin;
    if (glm::dot(d, d) > r * r) return false;
    const Vector3 local = transform().InverseTransformPoint(p);
    return std::fabs(local.x) <= halfSize.x + margin && std::fabs(local.z) <= halfSize.z + margin &&
           std::fabs(local.y) <= halfSize.y + margin;
}

bool ZebraCrossing::Occupied() const {
    return occupiedFrame_ >= int64_t(Time::frameCount) - 1;
}

void ZebraCrossing::MarkOccupied() {
    occupiedFrame_ = anyOccupiedFrame = int64_t(Time::frameCount);
}

const std::vector<ZebraCrossing*>& ZebraCrossing::All() {
    return Enabled();
}

ZebraCrossing* ZebraCrossing::At(Vector3 p, float margin) {
    for (ZebraCrossing* z : Enabled())
        if (z->Contains(p, margin)) return z;
    return nullptr;
}

void ZebraCrossing::OnEnable() {
    centre_ = transform().position();
    // A later change of halfSize does not reach this value until the crossing is enabled again.
    reach_ = glm::length(halfSize);
    Enabled().push_back(this);
}

void ZebraCrossing::OnDisable() {
    std::erase(Enabled(), this);
}
