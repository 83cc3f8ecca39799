#pragma once
#include "platform/core/Scene.h"
#include <vector>

class Camera;
class Light;
class MeshRenderer;

// The scene's enabled renderers, lights and cameras, each listed by its
// enable step and dropped by its disable step, so a frame's render and the
// main-camera lookup read short lists instead of walking the object tree.
class RenderRegistry : public SceneSystem {
public:
    // The scene's registry (made on first use), or null without a scene.
    static RenderRegistry* Of(Scene* scene);

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    void Add(MeshRenderer* r) { renderers_.push_back(r); }
    void Add(Light* l) { lights_.push_back(l); }
    void Add(Camera* c) { cameras_.push_back(c); }
    void Remove(MeshRenderer* r) { Drop(renderers_, r); }
    void Remove(Light* l) { Drop(lights_, l); }
    void Remove(Camera* c) { Drop(cameras_, c); }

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
};
