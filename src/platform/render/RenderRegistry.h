#pragma once
#include "platform/core/Scene.h"
#include "platform/render/StaticBatch.h"
#include <vector>

class Camera;
class Light;
class MeshRenderer;

// The scene's enabled renderers, lights and cameras, each listed by its
// enable step and dropped by its disable step, so a frame's render and the
// main-camera lookup read short lists instead of walking the object tree;
// and the static batch of its scenery, which the enable and disable steps
// keep told of which members may draw.
class RenderRegistry : public SceneSystem {
public:
    // The scene's registry (made on first use), or null without a scene.
    static RenderRegistry* Of(Scene* scene);

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    void Add(MeshRenderer* r);
    void Add(Light* l) { lights_.push_back(l); }
    // Room for one more light enabled later (a pooled copy's, made ahead of
    // its spawn), so enabling it does not grow the list.
    void MakeRoomForLight() { lights_.reserve(lights_.size() + ++lightsAhead_); }
    void Add(Camera* c) { cameras_.push_back(c); }
    void Remove(MeshRenderer* r);
    void Remove(Light* l) { Drop(lights_, l); }
    void Remove(Camera* c) { Drop(cameras_, c); }

    // Once per drawn frame, before the passes: (re)builds the static batch
    // when enabled static renderers are not in it (on the first frame, then
    // looked for once a second) and refreshes which members draw batched;
    // `built` gets each batch of a (re)build as it is made.
    StaticBatch& UpdateStaticBatch(const std::function<void(StaticBatch::Batch&)>& built = {});
    // Whether `r` (listed) draws as part of the static batch this frame.
    bool DrawsBatched(const MeshRenderer& r) const;

private:
    // Keeps the others in their order, so frames draw and pick alike.
    template <class T> static void Drop(std::vector<T*>& list, T* item) {
        for (size_t i = list.size(); i-- > 0;)
            if (list[i] == item) {
                list.erase(list.begin() + long(i));
                return;
            }
    }
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<Camera*> cameras_;
    size_t lightsAhead_ = 0;
    StaticBatch batch_;
    int framesToLook_ = 0; // until the next look for scenery the batch lacks
};
