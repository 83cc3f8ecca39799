#pragma once
#include "platform/core/ObjectRemap.h"
#include "platform/core/Ref.h"
#include <memory>
#include <vector>

class GameObject;
class Scene;

// Copies of one template kept by a scene, so that spawning and removing them
// allocates nothing. Instantiate of the template takes a resting copy; Destroy
// of a copy lays it to rest here instead of freeing it. A recycled copy cannot
// be told from a fresh one: every object in it gets new handles (the old life's
// read null), its fields are copied again from the template (buffers kept),
// and it gets set-up, enable and start steps as a new copy does. A copy whose
// tree was changed (a part destroyed, added or moved) is freed instead.
class InstancePool {
public:
    InstancePool(Scene& scene, const GameObject& original);
    ~InstancePool();
    InstancePool(const InstancePool&) = delete;

    const GameObject* original() const { return original_.get(); }
    // Makes resting copies until `count` exist in all (resting or in play).
    void Fill(int count);
    int resting() const { return int(resting_.size()); }

    // A resting copy made like the template again, not yet placed in the
    // scene; null when none rests or the template has changed shape.
    std::unique_ptr<GameObject> Take();
    // Joins a fresh copy of the template (made while none rested) to the pool;
    // `table` maps the template's objects to it.
    void Adopt(GameObject& copy, const ObjectRegistry::RemapTable& table);
    // Called by the scene once `copy` got its destroy steps and left the tree.
    void LayToRest(std::unique_ptr<GameObject> copy);

private:
    struct Member {
        ObjectRegistry::RemapTable table; // template object -> this copy's
        std::unique_ptr<GameObject> resting;
    };
    void Renew(GameObject& copy, Member& m);
    Scene& scene_;
    Ref<GameObject> original_;
    std::vector<std::unique_ptr<Member>> members_;
    std::vector<Member*> resting_;
};
