#include "platform/render/RenderRegistry.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {
// Frames between two looks for static renderers the batch lacks (scenery
// enabled or marked after it was built), so one toggled on and off often
// does not rebuild it every frame.
constexpr int kRebuildFrames = 60;
// Cameras a scene switches between (views, stop cameras, a map's), several
// at once while one hands over to the next; a few pointers.
constexpr size_t kCameraRoom = 8;
} // namespace

RenderRegistry::RenderRegistry() {
    cameras_.Reserve(kCameraRoom);
}

RenderRegistry* RenderRegistry::Of(Scene* scene) {
    return scene ? &scene->GetOrAddSystem<RenderRegistry>() : nullptr;
}

void RenderRegistry::Add(MeshRenderer* r) {
    renderers_.Add(r);
    if (batch_.id() && r->batchId_ == batch_.id()) batch_.SetListed(r->batchSlot_, true);
}

void RenderRegistry::Remove(MeshRenderer* r) {
    renderers_.Remove(r);
    if (batch_.id() && r->batchId_ == batch_.id()) batch_.SetListed(r->batchSlot_, false);
}

StaticBatch&
RenderRegistry::UpdateStaticBatch(const std::function<void(StaticBatch::Batch&)>& built) {
    if (--framesToLook_ <= 0) {
        framesToLook_ = kRebuildFrames;
        const bool missing =
            std::any_of(renderers().begin(), renderers().end(), [&](MeshRenderer* r) {
                return r->isStatic && (!batch_.id() || r->batchId_ != batch_.id());
            });
        if (missing) {
            const auto start = std::chrono::steady_clock::now();
            size_t vertices = 0;
            batch_.Build(renderers(), [&](StaticBatch::Batch& b) {
                vertices += b.mesh->vertices.size();
                if (built) built(b);
            });
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            char line[160];
            std::snprintf(line, sizeof line,
                          "Static scenery merged: %zu renderers into %zu meshes of %zu vertices "
                          "in %.1f ms, uploads included",
                          batch_.memberCount(), batch_.batches().size(), vertices, ms);
            Log::Info(line);
        }
    }
    batch_.Refresh();
    return batch_;
}

bool RenderRegistry::DrawsBatched(const MeshRenderer& r) const {
    return batch_.id() && r.batchId_ == batch_.id() && r.batchSlot_ >= 0 &&
           batch_.Intact(r.batchSlot_);
}
