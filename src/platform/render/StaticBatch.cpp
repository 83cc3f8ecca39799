#include "platform/render/StaticBatch.h"
#include "platform/core/GameObject.h"
#include "platform/render/Frustum.h"
#include "platform/render/Renderer.h"
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace {
// Renderers showing one mesh from which on it is left to instancing.
constexpr int kSharedMesh = 8;

// A piece while the batches are being filled: its indices sit in the
// batch's staging list until the pieces are put in chunk order.
struct Staged {
    int batch;
    int64_t chunk; // row-major cell key
    int member;
    uint32_t first, count;
    Vector3 min, max;
};

int64_t CellKey(int cx, int cz) {
    return (int64_t(cz) << 32) | int64_t(uint32_t(cx));
}

void MarkTree(GameObject* g) {
    if (Ref<MeshRenderer> r = g->GetComponent<MeshRenderer>()) r->isStatic = true;
    for (int i = 0; i < g->childCount(); ++i) MarkTree(g->GetChild(i));
}
} // namespace

void StaticBatch::MarkStatic(GameObject* root) {
    if (root) MarkTree(root);
}

void StaticBatch::Clear() {
    batches_.clear();
    members_.clear();
    id_ = 0;
}

void StaticBatch::Build(const std::vector<MeshRenderer*>& renderers,
                        const std::function<void(Batch&)>& built, float chunkSize) {
    Clear();
    id_ = ++nextId_;
    // A mesh many renderers share already draws as one instanced call per
    // material, culled one by one: merging its copies would only cost memory.
    auto opaque = [](const MeshRenderer* r) {
        return r->isStatic && r->mesh && r->material && !r->material->transparent &&
               !r->mesh->indices.empty() && !r->mesh->vertices.empty();
    };
    std::unordered_map<const Mesh*, int> uses;
    for (const MeshRenderer* r : renderers)
        if (opaque(r)) ++uses[r->mesh.get()];
    // The members of each batch, so one batch is whole (and can be handed
    // on) before the next is cut.
    std::map<std::pair<const Material*, bool>, int> batchOf;
    std::vector<std::vector<MeshRenderer*>> membersOf;
    std::vector<size_t> vertexCount;
    for (MeshRenderer* r : renderers) {
        if (!r->isStatic) continue;
        r->batchId_ = id_; // looked at by this build, merged or not
        r->batchSlot_ = -1;
        if (!opaque(r) || uses[r->mesh.get()] >= kSharedMesh) continue;
        auto [it, added] =
            batchOf.try_emplace({r->material.get(), r->castShadows}, int(batches_.size()));
        if (added) {
            Batch b;
            b.material = r->material;
            b.castShadows = r->castShadows;
            b.mesh = std::make_shared<Mesh>();
            batches_.push_back(std::move(b));
            membersOf.emplace_back();
            vertexCount.push_back(0);
        }
        membersOf[size_t(it->second)].push_back(r);
        vertexCount[size_t(it->second)] += r->mesh->vertices.size();
    }

    // Reused: the batch's indices as cut and its pieces; per member the world
    // positions and normals, the chunk of each triangle, and the member's
    // vertex -> batch vertex map of the piece being cut (stamped so it needs
    // no clearing).
    std::vector<uint32_t> staging;
    std::vector<Staged> staged;
    std::vector<Vector3> world, normals;
    std::vector<int64_t> cells;
    std::vector<std::pair<uint32_t, uint32_t>> tris; // cell slot, first index
    std::vector<uint32_t> start, order, remap, stamp;
    uint32_t pieceStamp = 0;
    const float inv = 1.f / chunkSize;
    for (size_t bi = 0; bi < batches_.size(); ++bi) {
        Batch& batch = batches_[bi];
        Mesh& out = *batch.mesh;
        out.vertices.reserve(vertexCount[bi]); // a split vertex or two more
        out.normals.reserve(vertexCount[bi]);
        out.uvs.reserve(vertexCount[bi]);
        out.colors.reserve(vertexCount[bi]);
        staging.clear();
        staged.clear();
        for (MeshRenderer* r : membersOf[bi]) {
            const Mesh* mesh = r->mesh.get();
            const int member = int(members_.size());
            members_.push_back({r, r->material.get(), mesh, mesh->version});
            r->batchSlot_ = member;

            // World space as the lit shader places the mesh: positions by the
            // model matrix, normals by its cofactor matrix.
            const Matrix4 m = r->transform().localToWorldMatrix();
            const glm::mat3 l(m);
            const glm::mat3 cof(glm::cross(l[1], l[2]), glm::cross(l[2], l[0]),
                                glm::cross(l[0], l[1]));
            const size_t nv = mesh->vertices.size();
            world.resize(nv);
            normals.resize(nv);
            for (size_t i = 0; i < nv; ++i) {
                world[i] = Vector3(m * Vector4(mesh->vertices[i], 1.f));
                Vector3 n = cof * (i < mesh->normals.size() ? mesh->normals[i] : Vec3::up);
                float len = glm::length(n);
                normals[i] = len > 0.f ? n / len : Vec3::up;
            }
            // Triangles grouped by the chunk of their centre (a member spans few).
            cells.clear();
            tris.clear();
            size_t last = 0;
            for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
                const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1],
                               c = mesh->indices[t + 2];
                if (a >= nv || b >= nv || c >= nv) continue; // a broken mesh draws what it can
                Vector3 centre = (world[a] + world[b] + world[c]) / 3.f;
                const int64_t key =
                    CellKey(int(std::floor(centre.x * inv)), int(std::floor(centre.z * inv)));
                if (cells.empty() || cells[last] != key) {
                    last = size_t(std::find(cells.begin(), cells.end(), key) - cells.begin());
                    if (last == cells.size()) cells.push_back(key);
                }
                tris.push_back({uint32_t(last), uint32_t(t)});
            }
            start.assign(cells.size() + 1, 0);
            for (const auto& [cell, t] : tris) ++start[cell + 1];
            for (size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
            order.resize(tris.size());
            for (const auto& [cell, t] : tris) order[start[cell]++] = t;
            remap.resize(nv);
            stamp.assign(nv, 0);
            for (size_t cell = 0, k = 0; cell < cells.size(); ++cell) {
                const size_t end = start[cell]; // moved to the cell's end by the fill
                ++pieceStamp;
                const Vector3 corner = world[mesh->indices[order[k]]];
                Staged piece{int(bi), cells[cell], member, uint32_t(staging.size()),
                             0,       corner,      corner};
                for (; k < end; ++k)
                    for (uint32_t v = 0; v < 3; ++v) {
                        const uint32_t src = mesh->indices[order[k] + v];
                        if (stamp[src] != pieceStamp) {
                            stamp[src] = pieceStamp;
                            remap[src] = uint32_t(out.vertices.size());
                            out.vertices.push_back(world[src]);
                            out.normals.push_back(normals[src]);
                            out.uvs.push_back(src < mesh->uvs.size() ? mesh->uvs[src] : Vector2(0));
                            out.colors.push_back(src < mesh->colors.size() ? mesh->colors[src]
                                                                           : Color::White());
                            piece.min = glm::min(piece.min, world[src]);
                            piece.max = glm::max(piece.max, world[src]);
                        }
                        staging.push_back(remap[src]);
                    }
                piece.count = uint32_t(staging.size()) - piece.first;
                staged.push_back(piece);
            }
        }

        // Pieces in chunk order, the index list rebuilt in that order.
        std::stable_sort(staged.begin(), staged.end(),
                         [](const Staged& a, const Staged& b) { return a.chunk < b.chunk; });
        out.indices.reserve(staging.size());
        for (size_t i = 0; i < staged.size(); ++i) {
            const Staged& s = staged[i];
            if (i == 0 || s.chunk != staged[i - 1].chunk) {
                Batch::Chunk c;
                c.min = s.min;
                c.max = s.max;
                c.firstPiece = int(batch.pieces.size());
                batch.chunks.push_back(c);
            }
            Batch::Chunk& c = batch.chunks.back();
            c.min = glm::min(c.min, s.min);
            c.max = glm::max(c.max, s.max);
            ++c.pieceCount;
            c.indexCount += s.count;
            batch.pieces.push_back({s.member, uint32_t(out.indices.size()), s.count});
            out.indices.insert(out.indices.end(), staging.begin() + long(s.first),
                               staging.begin() + long(s.first + s.count));
        }
        out.RecalculateBounds();
        ++out.version;
        if (built) built(batch);
    }
}

void StaticBatch::ReleaseVertexData(Batch& b) {
    b.mesh->vertices = {};
    b.mesh->normals = {};
    b.mesh->uvs = {};
    b.mesh->colors = {};
}

void StaticBatch::SetListed(int member, bool listed) {
    if (member >= 0 && size_t(member) < members_.size()) members_[size_t(member)].listed = listed;
}

void StaticBatch::Refresh() {
    // A disabled renderer may be gone: only a listed one is looked at.
    for (Member& m : members_)
        m.intact = m.listed && m.renderer->mesh.get() == m.mesh &&
                   m.renderer->mesh->version == m.version &&
                   m.renderer->material.get() == m.material;
}

int StaticBatch::Gather(const Frustum& view, bool shadowPass, std::vector<Run>& out,
                        uint32_t bridgeTriangles) const {
    int seenNow = 0;
    const uint32_t bridge = bridgeTriangles * 3;
    for (size_t bi = 0; bi < batches_.size(); ++bi) {
        const Batch& b = batches_[bi];
        if (shadowPass && !b.castShadows) continue;
        // The open range, and the indices of culled pieces since its end.
        bool open = false;
        uint32_t first = 0, end = 0, gap = 0;
        Vector3 lo(0.f), hi(0.f); // of the seen chunks in the open range
        auto close = [&] {
            if (open) out.push_back({int(bi), first, end - first, lo, hi});
            open = false;
            gap = 0;
        };
        for (const Batch::Chunk& c : b.chunks) {
            const bool seen = view.Intersects(c.min, c.max);
            if (!seen) {
                // Not worth drawing through: the range ends here.
                if (open && gap + c.indexCount > bridge) close();
                if (!open) continue;
            }
            for (int p = c.firstPiece; p < c.firstPiece + c.pieceCount; ++p) {
                const Batch::Piece& piece = b.pieces[size_t(p)];
                const Member& m = members_[size_t(piece.member)];
                if (!m.intact) {
                    close();
                    continue;
                }
                if (!seen) {
                    gap += piece.indexCount;
                    continue;
                }
                if (!shadowPass && !m.renderer->isVisible) {
                    m.renderer->isVisible = true;
                    ++seenNow;
                }
                if (open && piece.firstIndex == end + gap) {
                    end = piece.firstIndex + piece.indexCount;
                    lo = glm::min(lo, c.min);
                    hi = glm::max(hi, c.max);
                } else {
                    close();
                    open = true;
                    first = piece.firstIndex;
                    end = first + piece.indexCount;
                    lo = c.min;
                    hi = c.max;
                }
                gap = 0;
            }
        }
        close();
    }
    return seenNow;
}
