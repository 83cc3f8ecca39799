#pragma once
#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

class Scene;
class InstancePool;

// A named node of the scene tree with a transform, a tag, a layer and
// components. Children are ordered and addressed by index.
class GameObject : public Object {
public:
    // Creates the object in the scene being built (or the active scene), under
    // `parent` when given. The scene or the parent owns it.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    GameObject* parent() const { return parent_; }
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int i) const;
    GameObject* FindChild(std::string_view pathBelowThis) const;
    int GetSiblingIndex() const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // Path from the scene root, names joined by '/'.
    std::string Path() const;

    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T> Ref<T> GetComponent() const {
        // Nothing derives from a final type: its components are told by their
        // exact type, cheaper than a cast that searches each one's class tree.
        if constexpr (std::is_final_v<T>) {
            for (auto& c : components_)
                if (typeid(*c) == typeid(T) && !c->destroyed_)
                    return Ref<T>(static_cast<T*>(c.get()));
        } else {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return Ref<T>(t);
        }
        return {};
    }
    template <class T> Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> Ref<T> GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (auto r = g->GetComponent<T>()) return r;
        return {};
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookups over the active scene. Find takes a name or a path ("A/B/C") and
    // returns active objects only, as the game expects.
    static Ref<GameObject> Find(std::string_view nameOrPath);
    static Ref<GameObject> FindWithTag(std::string_view tag);
    static std::vector<Ref<GameObject>> FindGameObjectsWithTag(std::string_view tag);

    // Deep copy of a tree; handles inside it are remapped to the copies.
    static GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
    static GameObject* Instantiate(const GameObject* original, Vector3 position,
                                   Quaternion rotation, GameObject* parent = nullptr);
    // Keeps `count` copies of `original` (a template in a scene) ready, made
    // now: Instantiate of it then recycles a resting copy, and Destroy of a
    // copy lays it to rest, so spawns allocate nothing. Recycled and fresh
    // copies behave alike (new handles, the template's fields, every step).
    static void Pool(const GameObject* original, int count);
    // Deferred to the end of the frame (or after `delay` seconds of scaled time).
    static void Destroy(GameObject* obj, float delay = 0.f);
    static void Destroy(Component* c);

    bool isDestroyPending() const { return destroyPending_; }

private:
    friend class Scene;
    friend class Lifecycle;
    friend class InstancePool;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c);
    // Every change of parent goes through here: the moved subtree's world pose
    // is rebuilt on its next read.
    void LinkParent(GameObject* p) {
        parent_ = p;
        transform_.MarkDirty();
    }
    template <class Fn> void ForEachInTree(Fn&& fn) {
        fn(*this);
        for (size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(fn);
    }
    // The copy of `original` (handles inside remapped through `table`, which
    // this fills), outside the scene's tree and not yet registered.
    static std::unique_ptr<GameObject> CopyTree(const GameObject& original, Scene& scene,
                                                ObjectRegistry::RemapTable& table);
    // Name, tag, layer, activity and local pose as `src` has them.
    void CopyNodeFields(const GameObject& src);
    // Same children and component types throughout.
    static bool SameShape(const GameObject& a, const GameObject& b);
    // Puts a copy into the scene and runs its set-up and enable steps.
    static GameObject* Place(std::unique_ptr<GameObject> copy, Scene& scene, Vector3 position,
                             Quaternion rotation, GameObject* parent);

    Transform transform_{this};
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    // A pooled copy's root: its pool and place there; resting while pooled.
    InstancePool* pool_ = nullptr;
    size_t poolMember_ = 0;
    bool resting_ = false;
};

template <class T> Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return {};
    if (auto r = GetComponent<T>()) return r;
    for (auto& ch : children_)
        if (auto r = ch->GetComponentInChildren<T>(includeInactive)) return r;
    return {};
}

template <class T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<Ref<T>> out;
    std::function<void(const GameObject&)> walk = [&](const GameObject& g) {
        if (!includeInactive && !g.activeInHierarchy_) return;
        for (auto& c : g.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(Ref<T>(t));
        for (auto& ch : g.children_) walk(*ch);
    };
    walk(*this);
    return out;
}

template <class T> Ref<T> Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T> Ref<T> Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

// Activates or deactivates the object a handle names, if it still exists.
inline void SetActive(const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
}
