// "SetPieces": a lorry broken down beyond the guard rail of the south
// carriageway with cones on the hard shoulder before it, and a barrier across
// each service road that swings up as the bus comes (levels 2 and 5 drive
// through it to the pumps).
#include "content/highway/HighwayWorldParts.h"
#include "content/setpieces/AnimatedPieces.h"
#include "content/setpieces/BrokenDownTruck.h"
#include "content/setpieces/PopupProps.h"
#include "platform/core/GameObject.h"
#include <cmath>

namespace HighwayWorldParts {
namespace {
float HeadingOf(Vector3 dir) {
    return std::atan2(dir.x, dir.z) * Mathf::Rad2Deg;
}
} // namespace

void BuildSetPieces(const Context& c) {
    GameObject* g = Group(c, "SetPieces");
    using Kind = HighwayLayout::Kind;
    for (const auto& r : c.layout.roads) {
        if (r.kind == Kind::Service) {
            size_t i = r.line.size() / 4;
            Vector3 dir = HighwayLayout::Direction(r.line[i - 1], r.line[i + 1]);
            AnimatedPieces::Barrier(g, r.line[i], HeadingOf(dir), r.width);
        } else if (r.kind == Kind::Motorway && r.line.size() > 200) {
            // A third of the way round, on the carriageway the ring's points run along.
            size_t i = r.line.size() / 3;
            Vector3 dir = HighwayLayout::Direction(r.line[i - 1], r.line[i + 1]);
            Vector3 right = HighwayLayout::RightOf(dir);
            Vector3 verge = r.line[i] + right * (HighwayLayout::HalfWidth(r) + 5.f);
            verge.y = c.terrain.HeightAt(verge.x, verge.z);
            BuildBrokenDownTruck(g, verge, HeadingOf(dir));
            const float shoulder = HighwayLayout::HalfWidth(r) - 0.8f;
            size_t first = i - 9; // 72 m before it, tapering onto the hard shoulder
            Vector3 cone = r.line[first] + HighwayLayout::RightOf(HighwayLayout::Direction(
                                               r.line[first - 1], r.line[first + 1])) *
                                               shoulder;
            PopupProps::Row(PopupProps::Kind::Cone, g, cone + Vector3(0, 0.f, 0), HeadingOf(dir),
                            10, 6.f);
        }
    }
}
} // namespace HighwayWorldParts
