/*
 * Projects both ends of a trip onto their nearest directed edges, runs Dijkstra between the nodes
 * of those edges and returns the way as a polyline. Distances count x and z only, so height never
 * affects which way is chosen. The search works in scratch buffers kept on the graph, so calls to
 * Route on one graph must not overlap, although they are const.
 */
#include "platform/minimap/RoadGraph.h"
#include <algorithm>
#include <limits>
#include <queue>

namespace {
float Ground(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
// Closest point of segment ab to p on the ground plane; t along ab.
Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b, float* t) {
    Vector2 ab(b.x - a.x, b.z - a.z), ap(p.x - a.x, p.z - a.z);
    float len2 = glm::dot(ab, ab);
    // A zero-length segment has no direction, so u falls back to 0 and the result to a. With a at
    // (0, 0), b at (10, 0) and p at (13, 4), 130 / 100 is clamped to 1, which gives b.
    float u = len2 > 0 ? Mathf::Clamp01(glm::dot(ap, ab) / len2) : 0.f;
    if (t) *t = u;
    return a + (b - a) * u;
}
} // namespace

int RoadGraph::AddNode(Vector3 p) {
    nodes_.push_back(p);
    out_.emplace_back();
    return int(nodes_.size() - 1);
}

void RoadGraph::AddEdge(int from, int to, bool twoWay) {
    // Both nodes must exist already, as the indices are not checked.
    float len = Ground(nodes_[size_t(from)], nodes_[size_t(to)]);
    out_[size_t(from)].push_back({to, len});
    ++edges_;
    if (twoWay) out_[size_t(to)].push_back({from, len}), ++edges_;
}

RoadGraph::Projection RoadGraph::Nearest(Vector3 p) const {
    Projection best;
    for (size_t a = 0; a < out_.size(); ++a)
        for (const Edge& e : out_[a]) {
            float t = 0;
            Vector3 q = ClosestOnSegment(p, nodes_[a], nodes_[size_t(e.to)], &t);
            float d = Ground(p, q);
            // On an exact tie the edge met first stays, so either direction of a two-way road may
            // be returned.
            if (d < best.distance) best = {int(a), e.to, t, q, d};
        }
    return best;
}

std::vector<Vector3> RoadGraph::Route(Vector3 a, Vector3 b) const {
    std::vector<Vector3> out;
    Route(a, b, out);
    return out;
}

void RoadGraph::Route(Vector3 a, Vector3 b, std::vector<Vector3>& out) const {
    out.clear();
    Projection pa = Nearest(a), pb = Nearest(b);
    if (pa.from < 0 || pb.from < 0) return;
    // On the same edge, in driving direction: straight there.
    if (pa.from == pb.from && pa.to == pb.to && pb.t >= pa.t) {
        out.push_back(pa.point);
        out.push_back(pb.point);
        return;
    }

    // Dijkstra from the ends of a's edge we may drive to, to the ends of b's
    // edge we may arrive from. Driving back along an edge needs its reverse
    // edge, unless the point sits on that end already.
    const float inf = std::numeric_limits<float>::infinity();
    auto& dist = search_.dist;
    auto& prev = search_.prev;
    auto& open = search_.open;
    // A route passes a node at most once and each edge pushes at most once,
    // so lists sized to the graph on the first search never grow again.
    if (open.capacity() < edges_ + 2) open.reserve(edges_ + 2);
    if (search_.chain.capacity() < nodes_.size()) search_.chain.reserve(nodes_.size());
    if (out.capacity() < nodes_.size() + 2) out.reserve(nodes_.size() + 2);
    dist.assign(nodes_.size(), inf);
    prev.assign(nodes_.size(), -1);
    open.clear();
    using Item = std::pair<float, int>;
    auto push = [&](float d, int n) {
        // std::greater makes the standard heap yield the smallest distance first; push and pop
        // must use the same comparison.
        open.push_back({d, n});
        std::push_heap(open.begin(), open.end(), std::greater<Item>());
    };
    auto seed = [&](int n, float d) {
        if (d < dist[size_t(n)]) {
            dist[size_t(n)] = d;
            push(d, n);
        }
    };
    constexpr float kAtNode = 0.01f;
    seed(pa.to, Ground(pa.point, nodes_[size_t(pa.to)]));
    float backA = Ground(pa.point, nodes_[size_t(pa.from)]);
    if (backA < kAtNode || HasEdge(pa.to, pa.from)) seed(pa.from, backA);
    while (!open.empty()) {
        std::pop_heap(open.begin(), open.end(), std::greater<Item>());
        auto [d, n] = open.back();
        open.pop_back();
        // A node is pushed again when its distance drops, so an entry longer than the recorded
        // distance is stale.
        if (d > dist[size_t(n)]) continue;
        for (const Edge& e : out_[size_t(n)]) {
            float nd = d + e.length;
            if (nd < dist[size_t(e.to)]) {
                dist[size_t(e.to)] = nd;
                prev[size_t(e.to)] = n;
                push(nd, e.to);
            }
        }
    }
    int last = -1;
    float best = inf;
    // The shortest total decides, not the nearer node: 100 plus 30 still to drive beats 90 plus
    // 50.
    auto arrive = [&](int n, float extra) {
        if (dist[size_t(n)] + extra < best) {
            best = dist[size_t(n)] + extra;
            last = n;
        }
    };
    arrive(pb.from, Ground(pb.point, nodes_[size_t(pb.from)]));
    float backB = Ground(pb.point, nodes_[size_t(pb.to)]);
    if (backB < kAtNode || HasEdge(pb.to, pb.from)) arrive(pb.to, backB);
    // With neither end reached both totals are infinite, so last stays -1 and out stays empty.
    if (last < 0) return;
    auto& chain = search_.chain;
    chain.clear();
    // prev leads backwards to a seed, whose own prev is still -1, hence the reversed copy below.
    for (int n = last; n != -1; n = prev[size_t(n)]) chain.push_back(n);
    out.push_back(pa.point);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) out.push_back(nodes_[size_t(*it)]);
    out.push_back(pb.point);
}

bool RoadGraph::HasEdge(int from, int to) const {
    for (const Edge& e : out_[size_t(from)])
        if (e.to == to) return true;
    return false;
}

float RoadGraph::Length(const std::vector<Vector3>& l) {
    float s = 0;
    for (size_t i = 1; i < l.size(); ++i) s += Ground(l[i - 1], l[i]);
    return s;
}

float RoadGraph::DistanceToPolyline(Vector3 p, const std::vector<Vector3>& l) {
    // No line counts as extremely far away, so a caller comparing with a limit sees p as off it.
    if (l.empty()) return 1e30f;
    if (l.size() == 1) return Ground(p, l[0]);
    float best = 1e30f;
    for (size_t i = 1; i < l.size(); ++i)
        best = std::min(best, Ground(p, ClosestOnSegment(p, l[i - 1], l[i], nullptr)));
    return best;
}
