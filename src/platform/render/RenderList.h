#pragma once
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/StaticBatch.h"
#include <cstdint>
#include <functional>
#include <vector>

class Frustum;
class MeshRenderer;
class RenderRegistry;

// What a draw belongs to: the shadow map's depth pass, or a camera's opaque
// meshes (drawn before the sky) and its blended ones (after it).
enum class RenderPass : uint8_t { Shadow, Opaque, Transparent };

// One draw call: a mesh, or a range of a static batch's merged mesh, with its
// material, instanced at `instanceCount` transforms from `firstInstance` of
// the list's instance matrices.
struct RenderDraw {
    RenderPass pass;
    const Material* material;
    const MeshPtr* mesh;     // the renderer's or the batch's, valid for the frame
    int firstInstance = 0;   // transforms: a range of RenderList::instances()
    int instanceCount = 0;   //
    int batch = -1;          // the static batch drawn from, -1: a renderer's own mesh
    uint32_t firstIndex = 0; // the range of the mesh's indices drawn,
    uint32_t indexCount = 0; // 0: all of them
    float distance = 0.f;    // from the eye to the nearest instance's centre
    int order = 0;           // place as built: ties in a sort keep it
};

// A frame's draws, built without GL from the scene's render registry. Gather
// (once a frame) takes the enabled renderers that draw on their own, with
// their transforms and world bounds; Build makes one view's list: culled to
// its frustum, the static batch's ranges it reaches, neighbours of one mesh
// and material instanced as one draw, opaque draws front to back and blended
// ones back to front. The storage is kept between frames: a frame allocates
// nothing once the lists have grown to the scene.
class RenderList {
public:
    struct View {
        const Frustum* frustum;
        Vector3 eye;
        bool shadowCasters = false; // the depth pass: opaque shadow casters only
    };
    // `fallback` draws renderers without a material.
    explicit RenderList(const Material* fallback) : fallback_(fallback) {}

    // Updates the registry's static batch (`built` gets each merged mesh of
    // a rebuild) and takes the frame's renderers; every renderer reads not
    // visible until a camera's Build sees it.
    void Gather(RenderRegistry& registry,
                const std::function<void(StaticBatch::Batch&)>& built = {});
    // Replaces the draws with `view`'s. A camera's view marks the renderers
    // it sees visible.
    void Build(const View& view);

    const std::vector<RenderDraw>& draws() const { return draws_; }
    // Index of the first blended draw (all opaque draws come before it).
    size_t opaqueEnd() const { return opaqueEnd_; }
    const std::vector<Matrix4>& instances() const { return instances_; }
    // Of the last Build: renderers seen (static members first seen included)
    // and culled.
    int seen() const { return seen_; }
    int culled() const { return culled_; }

private:
    struct Item {
        MeshRenderer* renderer;
        const Material* material;
        Matrix4 model;
        Vector3 min, max;
    };
    // A blended item and the distance it is drawn in order of.
    struct Blended {
        float distance;
        const Item* item;
        int order; // place in the list as built, for ties
    };
    void Add(const Item& it, RenderPass pass, float distance);

    const Material* fallback_;
    const StaticBatch* batch_ = nullptr;
    std::vector<Item> items_;
    std::vector<const Item*> sorted_;
    std::vector<Blended> blended_;
    std::vector<StaticBatch::Run> runs_;
    std::vector<RenderDraw> draws_;
    std::vector<Matrix4> instances_;
    size_t opaqueEnd_ = 0;
    int seen_ = 0, culled_ = 0;
};
