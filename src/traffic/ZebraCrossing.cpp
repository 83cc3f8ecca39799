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

// The enabled crossings someone may be on: every occupied one and maybe a few
// more. Emptied of the vacant ones once a frame, so a car tests only these
// before the full lookup. Never larger than Enabled(), whose size it reserves.
struct MaybeOccupied {
    std::vector<ZebraCrossing*> list;
    uint64_t prunedFrame = 0;
};
MaybeOccupied& Candidates() {
    static MaybeOccupied m;
    return m;
}
void AddCandidate(ZebraCrossing* z) {
    auto& list = Candidates().list;
    if (std::find(list.begin(), list.end(), z) == list.end()) list.push_back(z);
}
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
    AddCandidate(this);
}

const std::vector<ZebraCrossing*>& ZebraCrossing::All() {
    return Enabled();
}

ZebraCrossing* ZebraCrossing::At(Vector3 p, float margin) {
    for (ZebraCrossing* z : Enabled())
        if (z->Contains(p, margin)) return z;
    return nullptr;
}

ZebraCrossing* ZebraCrossing::OccupiedAt(Vector3 p, float margin) {
    MaybeOccupied& m = Candidates();
    if (const uint64_t now = Time::frameCount; now != m.prunedFrame) {
        // A vacant crossing stays so until marked, as long as time runs on;
        // after the clock was set back any may count as occupied again.
        if (now < m.prunedFrame) m.list = Enabled();
        std::erase_if(m.list, [](const ZebraCrossing* z) { return !z->Occupied(); });
        m.prunedFrame = now;
    }
    // No occupied crossing under the point: whichever At finds is vacant.
    for (const ZebraCrossing* z : m.list)
        if (z->Occupied() && z->Contains(p, margin)) {
            ZebraCrossing* first = At(p, margin);
            return first && first->Occupied() ? first : nullptr;
        }
    return nullptr;
}

void ZebraCrossing::OnEnable() {
    centre_ = transform().position();
    reach_ = glm::length(halfSize);
    Enabled().push_back(this);
    Candidates().list.reserve(Enabled().size());
    AddCandidate(this); // brought back with its last mark
}

void ZebraCrossing::OnDisable() {
    std::erase(Enabled(), this);
    std::erase(Candidates().list, this);
}
