#pragma once
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include <cstdint>
#include <functional>
#include <vector>

class Frustum;
class GameObject;
class MeshRenderer;

// The scene's static renderers merged into one mesh per material (and shadow
// casting), in world space, cut into square chunks of the ground so a pass
// draws only the chunks its view reaches. Within a batch the pieces (one
// renderer's triangles in one chunk) lie in chunk order in the index buffer,
// so neighbouring chunks draw as one range.
//
// A member follows its renderer: while the renderer is disabled, or shows
// another mesh or material than it was batched with (a see-through facade)
// or an edited mesh, its pieces are left out of every range and the renderer
// draws on its own, or not at all. Members must never move.
class StaticBatch {
public:
    // A range of one batch's indices to draw.
    struct Run {
        int batch;
        uint32_t firstIndex, indexCount;
        Vector3 min, max; // bounds of the seen chunks it draws
    };
    struct Batch {
        MaterialPtr material;
        bool castShadows = true;
        MeshPtr mesh; // world space
        struct Chunk {
            Vector3 min, max;
            int firstPiece = 0, pieceCount = 0;
            uint32_t indexCount = 0;
        };
        struct Piece {
            int member;
            uint32_t firstIndex, indexCount;
        };
        std::vector<Chunk> chunks;
        std::vector<Piece> pieces;
    };

    // Flags every MeshRenderer under `root` (itself included) as static:
    // scenery that never moves. Builders call it on the parts of the world
    // they made that stand still.
    static void MarkStatic(GameObject* root);

    // Merges the opaque static renderers of `renderers` (all enabled), from
    // scratch, with chunks of `chunkSize` metres a side; `built` gets each
    // batch as soon as it is whole (to upload it and free its vertex data,
    // so no more than one merged copy is in memory at a time). Reads each
    // member mesh's vertex data: the CPU copies must still be there.
    void Build(const std::vector<MeshRenderer*>& renderers,
               const std::function<void(Batch&)>& built = {}, float chunkSize = 128.f);
    void Clear();
    // Frees a merged mesh's vertex data once the GPU holds it (the indices
    // stay: the GPU cache binds only meshes with some). A rebuild makes the
    // meshes again from the members' own.
    static void ReleaseVertexData(Batch& b);
    // The build this renderer's membership belongs to (never 0 once built).
    uint32_t id() const { return id_; }
    // The registry's enable and disable steps.
    void SetListed(int member, bool listed);
    // Once per frame before the passes: which members still draw batched.
    void Refresh();
    // Whether `member` draws batched this frame (after Refresh).
    bool Intact(int member) const { return members_[size_t(member)].intact; }

    // Appends the ranges that draw what `view` sees: the casting batches only
    // for a shadow pass. Culled chunks between two visible ones are drawn
    // through when that is fewer triangles than `bridge`, to save a draw
    // call. A view pass marks the members it draws visible and returns how
    // many were not yet.
    int Gather(const Frustum& view, bool shadowPass, std::vector<Run>& out,
               uint32_t bridgeTriangles = 2048) const;

    const std::vector<Batch>& batches() const { return batches_; }
    size_t memberCount() const { return members_.size(); }

private:
    struct Member {
        MeshRenderer* renderer;
        const Material* material;
        const Mesh* mesh;
        uint64_t version; // of the mesh: an edited mesh draws on its own
        bool listed = true, intact = true;
    };
    std::vector<Batch> batches_;
    std::vector<Member> members_;
    uint32_t id_ = 0;
    static inline uint32_t nextId_ = 0;
};
