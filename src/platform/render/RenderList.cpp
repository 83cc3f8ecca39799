#include "platform/render/RenderList.h"
#include "platform/core/GameObject.h"
#include "platform/render/Frustum.h"
#include "platform/render/RenderRegistry.h"
#include "platform/render/Renderer.h"
#include <algorithm>

namespace {
float CentreDistance(Vector3 min, Vector3 max, Vector3 eye) {
    return glm::length((min + max) * 0.5f - eye);
}
} // namespace

void RenderList::Gather(RenderRegistry& reg,
                        const std::function<void(StaticBatch::Batch&)>& built) {
    batch_ = &reg.UpdateStaticBatch(built);
    items_.clear();
    for (MeshRenderer* r : reg.renderers()) {
        r->isVisible = false;
        if (!r->mesh || r->mesh->indices.empty() || reg.DrawsBatched(*r)) continue;
        Item it{r,
                r->material ? r->material.get() : fallback_,
                r->transform().localToWorldMatrix(),
                {},
                {}};
        TransformBounds(it.model, r->mesh->boundsMin, r->mesh->boundsMax, it.min, it.max);
        items_.push_back(it);
    }
}

// A neighbour of the same mesh and material joins the last draw as one more
// instance; anything else starts a draw.
void RenderList::Add(const Item& it, RenderPass pass, float distance) {
    const MeshPtr& mesh = it.renderer->mesh;
    if (draws_.empty() || draws_.back().batch >= 0 || draws_.back().pass != pass ||
        draws_.back().mesh->get() != mesh.get() || draws_.back().material != it.material)
        draws_.push_back({pass, it.material, &mesh, int(instances_.size()), 0, -1, 0, 0, distance,
                          int(draws_.size())});
    RenderDraw& d = draws_.back();
    instances_.push_back(it.model);
    ++d.instanceCount;
    d.distance = std::min(d.distance, distance);
}

void RenderList::Build(const View& view) {
    const bool casters = view.shadowCasters;
    const RenderPass opaque = casters ? RenderPass::Shadow : RenderPass::Opaque;
    sorted_.clear();
    draws_.clear();
    instances_.clear();
    seen_ = culled_ = 0;
    for (const Item& it : items_) {
        if (!view.frustum->Intersects(it.min, it.max)) {
            ++culled_;
            continue;
        }
        ++seen_;
        if (!casters) it.renderer->isVisible = true;
        if (!casters || (it.renderer->castShadows && !it.material->transparent))
            sorted_.push_back(&it);
    }
    // Opaque first, then by material and mesh so neighbours instance; ties in
    // the order of the registry.
    std::sort(sorted_.begin(), sorted_.end(), [](const Item* a, const Item* b) {
        if (a->material->transparent != b->material->transparent) return !a->material->transparent;
        if (a->material != b->material) return a->material < b->material;
        if (a->renderer->mesh != b->renderer->mesh)
            return a->renderer->mesh.get() < b->renderer->mesh.get();
        return a < b;
    });
    // The static scenery's ranges, each one draw of an unmoved mesh.
    runs_.clear();
    if (batch_) seen_ += batch_->Gather(*view.frustum, casters, runs_);
    if (!runs_.empty()) instances_.push_back(Matrix4(1.f));
    for (const StaticBatch::Run& run : runs_) {
        const StaticBatch::Batch& b = batch_->batches()[size_t(run.batch)];
        draws_.push_back({opaque, b.material.get(), &b.mesh, 0, 1, run.batch, run.firstIndex,
                          run.indexCount, CentreDistance(run.min, run.max, view.eye),
                          int(draws_.size())});
    }
    auto firstBlended = std::find_if(sorted_.begin(), sorted_.end(),
                                     [](const Item* it) { return it->material->transparent; });
    for (auto i = sorted_.begin(); i != firstBlended; ++i)
        Add(**i, opaque, CentreDistance((*i)->min, (*i)->max, view.eye));
    // Front to back: the depth test rejects what nearer meshes hide before
    // it is shaded.
    std::sort(draws_.begin(), draws_.end(), [](const RenderDraw& a, const RenderDraw& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.order < b.order;
    });
    opaqueEnd_ = draws_.size();
    // Blended meshes draw far to near, additive ones (in any order) instanced
    // at the distance of their first; neighbours in that order that share mesh
    // and material draw as one instanced call, in the same order.
    blended_.clear();
    for (auto i = firstBlended; i != sorted_.end(); ++i) {
        const Item* it = *i;
        float dist = CentreDistance(it->min, it->max, view.eye);
        const Item* prev = blended_.empty() ? nullptr : blended_.back().item;
        if (it->material->additive && prev && prev->material == it->material &&
            prev->renderer->mesh == it->renderer->mesh)
            dist = blended_.back().distance;
        blended_.push_back({dist, it, int(blended_.size())});
    }
    std::sort(blended_.begin(), blended_.end(), [](const Blended& a, const Blended& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const Blended& b : blended_) Add(*b.item, RenderPass::Transparent, b.distance);
}
