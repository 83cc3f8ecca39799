#pragma once
#include "platform/core/Math.h"
#include <cstdint>
#include <vector>

// The drivable network as a directed graph on the ground plane: nodes at
// junctions, road ends and bends; edges along lanes. Routes are shortest paths
// along the edges, from the nearest point of the network to the nearest point.
class RoadGraph {
public:
    int AddNode(Vector3 p);
    // Adds a directed edge; `twoWay` adds the reverse edge too.
    void AddEdge(int from, int to, bool twoWay = true);
    size_t nodeCount() const { return nodes_.size(); }
    Vector3 node(int i) const { return nodes_[size_t(i)]; }

    struct Projection {
        int from = -1, to = -1; // the edge
        float t = 0;            // 0 at from, 1 at to
        Vector3 point{0, 0, 0};
        float distance = 1e30f;
    };
    // The closest point on any edge (ground distance, y ignored).
    Projection Nearest(Vector3 p) const;

    // Polyline from a to b along the network: a's projection, the nodes in
    // between, b's projection. Empty when b cannot be reached from a.
    std::vector<Vector3> Route(Vector3 a, Vector3 b) const;
    // The same into `out` (its buffer kept); the search keeps its buffers
    // too, so routing again allocates nothing once they have grown.
    void Route(Vector3 a, Vector3 b, std::vector<Vector3>& out) const;
    static float Length(const std::vector<Vector3>& polyline);
    // Ground distance from p to the polyline.
    static float DistanceToPolyline(Vector3 p, const std::vector<Vector3>& polyline);

private:
    struct Edge {
        int to;
        float length;
    };
    bool HasEdge(int from, int to) const;
    std::vector<Vector3> nodes_;
    std::vector<std::vector<Edge>> out_;
    struct Search {
        std::vector<float> dist;
        std::vector<int> prev, chain;
        std::vector<std::pair<float, int>> open; // a min-heap
    };
    mutable Search search_;
    size_t edges_ = 0; // one-way edges, both ways of a two-way road counted
};
