// "GuardRails", "Lamps" and "Signs": steel rails along the motorway's outer
// edges and the slip roads (open where a slip road leaves), a concrete
// barrier down the median, twin-armed lamps in the median and single lamps
// along the slip roads and streets (emissive heads), overhead gantries with
// a direction board before every exit, countdown posts and speed-limit discs.
#include "content/Layers.h"
#include "content/city/CityMeshes.h"
#include "content/highway/HighwayWorldParts.h"
#include "content/setpieces/SeeThrough.h"
#include "effects/LampsAtNight.h"
#include "platform/core/GameObject.h"
#include "platform/minimap/RoadGraph.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace HighwayWorldParts {
namespace {
using namespace CityMeshes;
using Kind = HighwayLayout::Kind;

// Spacings in metres: rail posts 4 m apart, median lamps at least 64 m apart. The lamp height is
// shared by poles, heads and lights, so changing it moves them together.
constexpr float kPostEvery = 4.f;
constexpr float kMedianLampEvery = 64.f;
constexpr float kLampHeight = 10.f;

// Measured in plan, ignoring height, so a slope does not change how posts and lamps are spaced.
float GroundDistance(Vector3 a, Vector3 b) {
    return glm::length(Vector2(a.x - b.x, a.z - b.z));
}

// The roads of some kinds, cut into short runs filed on a ground grid, so
// that asking whether a point lies near one of them measures only the runs
// in its neighbourhood: the rails and lamps ask it every few metres of every
// road, and with many lay-bys and long roads a scan of all of them dominated
// the scene build.
class RoadReach {
public:
    // `kind` picks the roads to file. A run takes its road's half width with it, so Near can
    // measure from the road's edge without going back to the layout.
    RoadReach(const HighwayLayout& layout, bool (*kind)(Kind)) {
        for (const auto& r : layout.roads) {
            if (!kind(r.kind)) continue;
            const float half = HighwayLayout::HalfWidth(r);
            // Steps by one point less than a run holds, so neighbours share an end point: 0 to 15,
            // then 15 to 30. Without the overlap the segment between two runs would belong to
            // neither. The loop condition leaves at least two points for a run.
            for (size_t from = 0; from + 1 < r.line.size(); from += kRunPoints - 1) {
                Run run;
                run.half = half;
                const size_t to = std::min(r.line.size(), from + kRunPoints);
                run.line.assign(r.line.begin() + long(from), r.line.begin() + long(to));
                run.lo = run.hi = Vector2(run.line[0].x, run.line[0].z);
                for (Vector3 q : run.line) {
                    run.lo = glm::min(run.lo, Vector2(q.x, q.z));
                    run.hi = glm::max(run.hi, Vector2(q.x, q.z));
                }
                // The box is widened by the half width here, once, so that it covers the asphalt
                // and a query only has to add its own radius.
                run.lo -= Vector2(half), run.hi += Vector2(half);
                // Cells hold indices, not pointers, because runs_ may reallocate as it grows. For
                // the same reason the reference below is used only until the next push_back.
                const int index = int(runs_.size());
                runs_.push_back(std::move(run));
                const Run& k = runs_.back();
                // A run is filed in each cell its widened box touches, so long or diagonal runs
                // appear in several.
                for (int x = Cell(k.lo.x); x <= Cell(k.hi.x); ++x)
                    for (int z = Cell(k.lo.y); z <= Cell(k.hi.y); ++z)
                        cells_[Key(x, z)].push_back(index);
            }
        }
    }
    // Whether p lies within `radius` of the edge of any of the roads.
    bool Near(Vector3 p, float radius) const {
        // Visits the cells touched by a square of side twice the radius around the point. A run
        // filed in several of them may be tested more than once, which costs time but does not
        // change the answer.
        for (int x = Cell(p.x - radius); x <= Cell(p.x + radius); ++x)
            for (int z = Cell(p.z - radius); z <= Cell(p.z + radius); ++z) {
                auto it = cells_.find(Key(x, z));
                // Cells without a run are not in the map. Using find keeps the query const and
                // adds no empty entries.
                if (it == cells_.end()) continue;
                for (int i : it->second) {
                    const Run& r = runs_[size_t(i)];
                    // A cheap box test before the costly polyline distance. The boxes are 2D, so
                    // their y holds the world's z.
                    if (p.x < r.lo.x - radius || p.x > r.hi.x + radius || p.z < r.lo.y - radius ||
                        p.z > r.hi.y + radius)
                        continue;
                    // The distance is to the centre line, so the half width is added to the
                    // radius: with a half width of 5 and a radius of 2, points closer than 7 m
                    // count as near.
                    if (RoadGraph::DistanceToPolyline(p, r.line) < radius + r.half) return true;
                }
            }
        return false;
    }

private:
    static constexpr size_t kRunPoints = 16;
    static constexpr float kCell = 64.f;
    struct Run {
        Vector2 lo{0, 0}, hi{0, 0};
        float half = 0.f;
        std::vector<Vector3> line;
    };
    // Rounds down rather than towards zero: -10 falls in cell -1 and 10 in cell 0. A plain cast
    // would put both in cell 0 and make that cell twice as wide.
    static int Cell(float v) { return int(std::floor(v / kCell)); }
    // Packs x into the upper 32 bits and z into the lower. Casting z to unsigned first stops a
    // negative z from spreading its sign bits over x.
    static int64_t Key(int x, int z) { return (int64_t(x) << 32) ^ int64_t(uint32_t(z)); }
    std::vector<Run> runs_;
    std::unordered_map<int64_t, std::vector<int>> cells_;
};

// Streets are left out, so they open no gap in the motorway's rails.
bool IsSlip(Kind k) {
    return k == Kind::Ramp || k == Kind::LayBy || k == Kind::Service;
}
bool IsMotorway(Kind k) {
    return k == Kind::Motorway;
}

// The stretches of a line, offset `across`, that are kept by `keep`.
std::vector<std::vector<Vector3>> Runs(const std::vector<Vector3>& line, bool loop, float across,
                                       const std::function<bool(Vector3)>& keep) {
    std::vector<Vector3> at = HighwayLayout::Offset(line, across, loop);
    // Repeats the first point at the end so that a ring's rail closes. If a gap lies elsewhere on
    // the ring, the stretch over the start comes out as two runs that meet at this point.
    if (loop && !at.empty()) at.push_back(at.front());
    std::vector<std::vector<Vector3>> runs;
    std::vector<Vector3> run;
    for (Vector3 p : at) {
        if (keep(p)) {
            run.push_back(p);
        } else {
            // A single kept point has no length to build a rail from, so it is dropped.
            if (run.size() >= 2) runs.push_back(run);
            run.clear();
        }
    }
    // The last stretch has no rejected point after it to end it, so it is stored here.
    if (run.size() >= 2) runs.push_back(run);
    return runs;
}

// Adds one run to three meshes: the visible beam, its posts and the shape to collide with. The
// caller shares the builders among all runs, so each becomes one mesh.
void Rail(MeshBuilder& beam, MeshBuilder& posts, MeshBuilder& hit,
          const std::vector<Vector3>& run) {
    AddWall(beam, run, false, 0.f, 0.45f, 0.8f, Color::Hex(0xc7ccd1));
    // The collision wall reaches from 0.2 m below the road to 1.1 m above it, taller than the
    // visible beam and without its gap underneath.
    AddWall(hit, run, false, 0.f, -0.2f, 1.1f);
    float since = 0.f;
    for (size_t i = 1; i < run.size(); ++i) {
        float len = GroundDistance(run[i], run[i - 1]);
        // `since` carries the distance from the last post over the bends of the run. After a 6 m
        // segment with a post at 4 m, 2 m are carried over, so a following 5 m segment gets its
        // post 2 m in and passes on 3 m.
        for (float s = kPostEvery - since; s < len; s += kPostEvery) {
            Vector3 p = Vec3::Lerp(run[i - 1], run[i], s / len);
            AddBox(posts, p + Vector3(0, 0.4f, 0), {0.12f, 0.8f, 0.12f}, 1.f, Color::Hex(0x8d949b));
        }
        since = std::fmod(since + len, kPostEvery);
    }
}

// Each arm is 2.6 m long and centred 1.3 m out, so it starts at the pole's axis. A single lamp has
// only the +X arm, which is why BuildLamps must turn it towards the road.
MeshPtr Lamp(bool twin) {
    MeshBuilder b;
    AddMesh(b, *Primitives::Cylinder(0.16f, kLampHeight, 8), Vec3::zero);
    for (float side : twin ? std::vector<float>{-1.f, 1.f} : std::vector<float>{1.f})
        AddBox(b, {side * 1.3f, kLampHeight - 0.1f, 0}, {2.6f, 0.14f, 0.14f}, 1.f);
    return b.Build();
}

// Kept apart from the poles because the heads take a glowing material. Offsets and height must
// match the arms in Lamp.
MeshPtr LampHeads(bool twin) {
    MeshBuilder b;
    for (float side : twin ? std::vector<float>{-1.f, 1.f} : std::vector<float>{1.f})
        AddBox(b, {side * 2.4f, kLampHeight - 0.28f, 0}, {0.9f, 0.2f, 0.4f}, 1.f);
    return b.Build();
}
} // namespace

void BuildGuardRails(const Context& c) {
    GameObject* group = Group(c, "GuardRails", Layers::Building);
    MeshBuilder beam, posts, hit, barrier;
    // Both grids are built once, before the loop, as the rails query them for each offset point.
    const RoadReach slips(c.layout, IsSlip), motorway(c.layout, IsMotorway);
    for (const auto& r : c.layout.roads) {
        const float half = HighwayLayout::HalfWidth(r);
        if (r.kind == Kind::Motorway) {
            // Open wherever a slip road leaves or joins.
            for (float side : {-1.f, 1.f})
                for (const auto& run : Runs(r.line, r.loop, side * (half + 0.4f),
                                            [&](Vector3 p) { return !slips.Near(p, 2.f); }))
                    Rail(beam, posts, hit, run);
            // Two walls 0.6 m apart with a ribbon across the top at 0.9 m. BuildLamps stands its
            // median lamps at this same height, so change the two together.
            AddWall(barrier, r.line, r.loop, -0.3f, 0.f, 0.9f, Color::Hex(0xd5d2ca));
            AddWall(barrier, r.line, r.loop, 0.3f, 0.f, 0.9f, Color::Hex(0xd5d2ca));
            AddRibbon(barrier, r.line, r.loop, -0.3f, 0.3f, 0.9f, Color::Hex(0xe0ddd5));
        } else if (r.kind == Kind::Ramp || r.kind == Kind::LayBy) {
            for (float side : {-1.f, 1.f}) {
                if (r.kind == Kind::LayBy && side < 0.f)
                    continue; // the stop's kerb side is open to the motorway
                // Drops the parts of the slip road's rail within 1.5 m of the motorway's asphalt,
                // which would otherwise stand across the merge.
                for (const auto& run : Runs(r.line, false, side * (half + 0.4f),
                                            [&](Vector3 p) { return !motorway.Near(p, 1.5f); }))
                    Rail(beam, posts, hit, run);
            }
        }
    }
    auto steel = Mat("RailSteel", Color::White(), "metal");
    Visual("Beams", group, beam.Build(), steel)->layer = Layers::Building;
    Visual("Posts", group, posts.Build(), steel)->layer = Layers::Building;
    // The same mesh is drawn and collided with, unlike the rails, whose collider is the separate
    // simpler wall.
    MeshPtr median = barrier.Build();
    GameObject* m =
        Visual("MedianBarrier", group, median, Mat("Barrier", Color::White(), "concrete"));
    m->layer = Layers::Building;
    m->AddComponent<MeshCollider>()->sharedMesh = median;
    GameObject* h = GameObject::Create("Colliders", group);
    h->layer = Layers::Building;
    // Has a collider but no visual, so this wall is never drawn.
    h->AddComponent<MeshCollider>()->sharedMesh = hit.Build();
}

void BuildLamps(const Context& c) {
    GameObject* group = Group(c, "Lamps");
    MeshBuilder poles, heads;
    int count = 0;
    MeshPtr twin = Lamp(true), twinHeads = LampHeads(true), single = Lamp(false),
            singleHeads = LampHeads(false);
    const RoadReach motorway(c.layout, IsMotorway);
    for (const auto& r : c.layout.roads) {
        if (r.kind == Kind::Service) continue;
        const bool median = r.kind == Kind::Motorway;
        const float every = median ? kMedianLampEvery : 40.f;
        const float across = median ? 0.f : HighwayLayout::HalfWidth(r) + 0.9f;
        // Point i here is taken to belong to point i of the road's own line, which gives the
        // lamp's direction below.
        std::vector<Vector3> at = HighwayLayout::Offset(r.line, across, r.loop);
        // Starting half an interval in puts the first lamp about half a spacing from the road's
        // start, not a full one.
        float since = every * 0.5f;
        for (size_t i = 1; i < at.size(); ++i) {
            since += GroundDistance(at[i], at[i - 1]);
            // Lamps stand only at the line's points, so the spacing is rounded up: with points 8 m
            // apart, a 40 m spacing starting at 20 m is first met at the third point, with 44 m.
            if (since < every) continue;
            // `since` is not reset here, so a lamp refused beside the motorway goes to the first
            // later point that is clear.
            if (!median && motorway.Near(at[i], 1.f)) continue;
            since = 0.f;
            Vector3 dir = HighwayLayout::Direction(r.line[i - 1], r.line[i]);
            // Arms reach across the road: +X of the lamp points to its right.
            Quaternion q = FacingDirection(median ? dir : -HighwayLayout::RightOf(dir)) *
                           Quat::Euler(0, median ? 0.f : 90.f, 0);
            // Median lamps stand on top of the concrete barrier, the others on the ground.
            Vector3 foot = at[i] + Vector3(0, median ? 0.9f : 0.f, 0);
            AddMesh(poles, median ? *twin : *single, foot, q);
            AddMesh(heads, median ? *twinHeads : *singleHeads, foot, q);
            // A light under each head, shown at night.
            GameObject* lamp = GameObject::Create("Lamp_" + std::to_string(count++), group);
            lamp->transform().SetLocalPosition(foot);
            lamp->transform().SetLocalRotation(q);
            GameObject* light = GameObject::Create("Light", lamp);
            for (float side : median ? std::vector<float>{-1.f, 1.f} : std::vector<float>{1.f}) {
                GameObject* g = GameObject::Create(side < 0 ? "Left" : "Right", light);
                // At 9.4 m the light hangs just below the head, whose underside is at 9.62 m.
                g->transform().SetLocalPosition({side * 2.4f, kLampHeight - 0.6f, 0});
                auto* l = g->AddComponent<Light>();
                l->type = Light::Type::Point;
                l->color = Color::Hex(0xffd79a);
                l->intensity = 2.f;
                l->range = 24.f;
            }
            // Only this child is switched off. The component that holds it sits on the parent,
            // which stays active.
            light->SetActive(false);
            lamp->AddComponent<LampsAtNight>()->lamps = light;
        }
    }
    Visual("Poles", group, poles.Build(), Mat("LampPole", Color::Hex(0x9aa3ab), "metal"));
    Visual("Heads", group, heads.Build(),
           Mat("LampHead", Color::Hex(0xfff3c4), "", 1.f, Color::Hex(0xffe8a0)));
}

void BuildSigns(const Context& c) {
    GameObject* group = Group(c, "Signs");
    MeshBuilder steel, boards, white, discs;
    auto boardPaint = Mat("SignBoard", Color::White());
    const Color blue = Color::Hex(0x1f5fae), red = Color::Hex(0xd32f2f);
    for (const auto& r : c.layout.roads) {
        if (r.kind != Kind::Ramp && r.kind != Kind::Service) continue;
        // This also guards the index below, as a negative lane cannot be looked up.
        if (r.from.lane < 0) continue; // only where the road leaves the motorway
        const auto& lane = c.layout.lanes[size_t(r.from.lane)];
        const auto& motorway = c.layout.roads[size_t(lane.road)];
        const int n = int(lane.line.size());
        auto sample = [&](int back) {
            int i = r.from.at - back;
            // On a ring the index wraps. The second modulo is needed because % keeps the sign in
            // C++: sample 10 less 25 on a ring of 1000 gives -15, then 985. An open lane clamps
            // instead, and stops at 1.
            return lane.loop ? ((i % n) + n) % n : std::clamp(i, 1, n - 1);
        };
        // The gantry 200 m ahead of the exit spans the carriageway.
        int g = sample(25);
        Vector3 p = lane.line[size_t(g)],
                dir = HighwayLayout::Direction(lane.line[size_t(sample(26))], p);
        Vector3 right = HighwayLayout::RightOf(dir);
        // Both posts are measured from the motorway's centre line: the inner one just inside the
        // first lane, the outer one beyond the carriageway's edge.
        float inner = HighwayLayout::LaneOffset(0) - HighwayLayout::kLaneWidth * 0.5f - 0.8f;
        float outer = motorway.width + HighwayLayout::kMedianHalf + 0.9f;
        Vector3 laneAt = HighwayLayout::LaneOffset(motorway.lanes - 1) * right;
        // Takes off the outermost lane's offset, so this holds only for exits that leave from that
        // lane.
        Vector3 base = p - laneAt; // back on the centre line
        Quaternion face = FacingDirection(-dir);
        for (float o : {inner, outer})
            AddBox(steel, base + right * o + Vector3(0, 3.5f, 0), {0.35f, 7.f, 0.35f}, 1.f);
        Vector3 mid = base + right * ((inner + outer) * 0.5f) + Vector3(0, 6.6f, 0);
        AddBox(steel, mid, {outer - inner, 0.3f, 0.3f}, 1.f, Color::White(), face);
        // The board spans from 6 m to 0.4 m inside the outer post. Moving it 0.25 m towards
        // oncoming traffic brings it clear of the 0.3 m thick crossbeam.
        Vector3 board = base + right * (outer - 3.2f) + Vector3(0, 7.6f, 0) - dir * 0.25f;
        // The board turns see-through while it stands between the chase camera and the bus.
        MeshBuilder panel;
        AddBox(panel, board, {5.6f, 2.6f, 0.15f}, 1.f,
               r.kind == Kind::Service ? Color::Hex(0x2e7d32) : blue, face);
        // An arrow up and to the right, and two lines of "text".
        AddBox(panel, board + right * 1.8f + Vector3(0, 0.1f, 0) - dir * 0.1f, {0.3f, 1.6f, 0.05f},
               1.f, Color::White(), face * Quat::Euler(0, 0, -30.f));
        for (float y : {0.55f, -0.1f})
            AddBox(panel, board - right * 0.9f + Vector3(0, y, 0) - dir * 0.1f,
                   {3.0f, 0.28f, 0.05f}, 1.f, Color::White(), face);
        // Each board is an object of its own, not merged like the steel, so that it can be marked
        // see-through by itself.
        GameObject* sign = Visual("Gantry_" + r.id, group, panel.Build(), boardPaint);
        SeeThrough::Mark(sign, board, {6.f, 6.f, 6.f});
        // Countdown posts 300, 200 and 100 m before the exit.
        for (int k = 1; k <= 3; ++k) {
            // Twelve samples of 8 m make 96 m, so the posts stand at about 96, 192 and 288 m. The
            // number of red bars equals the step: the farthest post has three, at heights 1.5,
            // 1.15 and 0.8 m.
            int s = sample(k * 12);
            Vector3 q = lane.line[size_t(s)] + right * (HighwayLayout::kLaneWidth * 0.5f + 2.2f);
            AddBox(boards, q + Vector3(0, 0.9f, 0), {0.15f, 1.8f, 0.5f}, 1.f, Color::White(), face);
            for (int m = 0; m < k; ++m)
                AddBox(discs, q + Vector3(0, 1.5f - 0.35f * float(m), 0) - dir * 0.09f,
                       {0.17f, 0.12f, 0.4f}, 1.f, red, face * Quat::Euler(0, 0, 20.f));
        }
        // A speed limit for the slip road where it leaves.
        Vector3 s = r.line[std::min<size_t>(4, r.line.size() - 1)] +
                    HighwayLayout::RightOf(HighwayLayout::Direction(r.line[0], r.line[1])) *
                        (r.width * 0.5f + 1.2f);
        // The post stands beside the slip road's fifth point, or its last one if the line is
        // shorter.
        AddBox(steel, s + Vector3(0, 1.2f, 0), {0.1f, 2.4f, 0.1f}, 1.f);
        AddMesh(discs, *Primitives::Cylinder(0.45f, 0.06f, 16), s + Vector3(0, 2.6f, 0),
                face * Quat::Euler(90, 0, 0), Vec3::one, red);
        // The smaller white disc leaves a red rim 0.11 m wide. It is thicker and shifted towards
        // the driver so that the two faces do not lie in one plane and flicker.
        AddMesh(white, *Primitives::Cylinder(0.34f, 0.07f, 16),
                s + Vector3(0, 2.6f, 0) - dir * 0.01f, face * Quat::Euler(90, 0, 0));
    }
    Visual("Gantries", group, steel.Build(), Mat("SignSteel", Color::Hex(0x9aa3ab), "metal"));
    Visual("Boards", group, boards.Build(), boardPaint);
    Visual("Legends", group, white.Build(),
           Mat("SignLegend", Color::White(), "", 1.f, Color(0.25f, 0.25f, 0.25f)));
    // The material is white because the red comes from the colour given to the bars and discs as
    // they were added.
    Visual("Discs", group, discs.Build(), Mat("SignRed", Color::White()));
}

} // namespace HighwayWorldParts
