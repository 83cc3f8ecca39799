#pragma once
#include "platform/core/Scene.h"
#include "platform/render/EnabledList.h"
#include "platform/render/StaticBatch.h"
#include <vector>

class Camera;
class Light;
class MeshRenderer;

// The scene's enabled renderers, lights and cameras, each listed by its
// enable step and dropped by its disable step, so a frame's render and the
// main-camera lookup read short lists instead of walking the object tree;
// and the static batch of its scenery, which the enable and disable steps
// keep told of which members may draw. The lists keep room for the pooled
// copies made ahead of their spawns, so a spawn does not grow them.
class RenderRegistry : public SceneSystem {
public:
    RenderRegistry();
    // The scene's registry (made on first use), or null without a scene.
    static RenderRegistry* Of(Scene* scene);

    const std::vector<MeshRenderer*>& renderers() const { return renderers_.items(); }
    const std::vector<Light*>& lights() const { return lights_.items(); }
    const std::vector<Camera*>& cameras() const { return cameras_.items(); }

    // A renderer also tells the static batch whether its member may draw.
    void Add(MeshRenderer* r);
    void Remove(MeshRenderer* r);
    template <class T> void Add(T* c) { List(c).Add(c); }
    template <class T> void Remove(T* c) { List(c).Remove(c); }
    // A pooled copy's component, made ahead of its spawn, will be enabled later.
    template <class T> void MakeRoomFor(T* c) { List(c).CountAhead(c); }

    // Once per drawn frame, before the passes: (re)builds the static batch
    // when enabled static renderers are not in it (on the first frame, then
    // looked for once a second) and refreshes which members draw batched;
    // `built` gets each batch of a (re)build as it is made.
    StaticBatch& UpdateStaticBatch(const std::function<void(StaticBatch::Batch&)>& built = {});
    const StaticBatch& staticBatch() const { return batch_; }
    // Whether `r` (listed) draws as part of the static batch this frame.
    bool DrawsBatched(const MeshRenderer& r) const;

private:
    EnabledList<MeshRenderer>& List(MeshRenderer*) { return renderers_; }
    EnabledList<Light>& List(Light*) { return lights_; }
    EnabledList<Camera>& List(Camera*) { return cameras_; }
    EnabledList<MeshRenderer> renderers_;
    EnabledList<Light> lights_;
    EnabledList<Camera> cameras_;
    StaticBatch batch_;
    int framesToLook_ = 0; // until the next look for scenery the batch lacks
};
