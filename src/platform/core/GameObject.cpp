#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/InstancePool.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRemap.h"
#include "platform/core/Scene.h"
#include <algorithm>
#include <deque>
#include <typeinfo>
#include <unordered_map>

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    if (parent) {
        raw->scene_ = parent->scene_;
        raw->LinkParent(parent);
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(go));
    } else {
        Scene* s = Engine::Get().targetScene();
        if (!s) {
            Log::Error("GameObject::Create with no scene: " + raw->name);
            return nullptr;
        }
        raw->scene_ = s;
        s->AddRoot(std::move(go));
    }
    return raw;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before the scene hears of the component, since isActiveAndEnabled is false
    // without one.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (scene_) {
        scene_->Register(raw);
        scene_->Sync(raw);
    }
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    if (scene_) scene_->ActivationChanged(*this);
}

GameObject* GameObject::GetChild(int i) const {
    if (i < 0 || i >= int(children_.size())) {
        Log::Error("GetChild(" + std::to_string(i) + ") out of range on '" + name + "'");
        return nullptr;
    }
    return children_[size_t(i)].get();
}

// Takes one path segment per turn: "A/B" looks for a child A, then for B below it. Inactive
// children count, the first child with a matching name is followed without trying later namesakes,
// and an empty path gives this object itself.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

std::string GameObject::Path() const {
    std::string p = name;
    for (const GameObject* g = parent_; g; g = g->parent_) p = g->name + "/" + p;
    return p;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this) return; // would make a cycle
    Vector3 wp = transform_.position();
    Quaternion wr = transform_.rotation();
    Vector3 ws = transform_.lossyScale();
    std::unique_ptr<GameObject> self = scene_->Detach(*this);
    if (newParent) {
        LinkParent(newParent);
        newParent->children_.push_back(std::move(self));
    } else {
        LinkParent(nullptr);
        scene_->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
        Vector3 ps = newParent ? newParent->transform_.lossyScale() : Vector3(1.f);
        transform_.SetLocalScale(ws / ps);
    }
    scene_->ActivationChanged(*this);
}

Ref<GameObject> GameObject::Find(std::string_view nameOrPath) {
    Scene* s = Engine::Get().activeScene();
    if (!s) return {};
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* g = s->FindPath(nameOrPath);
        return g && g->activeInHierarchy() ? Ref<GameObject>(g) : Ref<GameObject>();
    }
    return Ref<GameObject>(s->FindByName(nameOrPath, true));
}

Ref<GameObject> GameObject::FindWithTag(std::string_view tag) {
    Ref<GameObject> found;
    if (Scene* s = Engine::Get().activeScene())
        s->ForEachObject([&](GameObject& g) {
            // The callback has no way to end the walk, so the test on found keeps the first match
            // from being overwritten.
            if (!found && g.activeInHierarchy() && g.tag == tag) found = Ref<GameObject>(&g);
        });
    return found;
}

std::vector<Ref<GameObject>> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<Ref<GameObject>> out;
    if (Scene* s = Engine::Get().activeScene())
        s->ForEachObject([&](GameObject& g) {
            if (g.activeInHierarchy() && g.tag == tag) out.push_back(Ref<GameObject>(&g));
        });
    return out;
}

// Passes on the original's world position and rotation, so a copy under another parent still
// stands where the original does. The local scale is copied unchanged, so its world scale follows
// the new parent.
GameObject* GameObject::Instantiate(const GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    return Instantiate(original, original->transform_.position(), original->transform_.rotation(),
                       parent);
}

GameObject* GameObject::Instantiate(const GameObject* original, Vector3 position,
                                    Quaternion rotation, GameObject* parent) {
    if (!original) return nullptr;
    Scene* scene = parent ? parent->scene_ : Engine::Get().targetScene();
    if (!scene) return nullptr;
    InstancePool* pool = scene->FindPool(original);
    if (pool)
        if (std::unique_ptr<GameObject> copy = pool->Take())
            return Place(std::move(copy), *scene, position, rotation, parent);
    // The remap table is kept from copy to copy for its buffer.
    static ObjectRegistry::RemapTable table;
    std::unique_ptr<GameObject> copy = CopyTree(*original, *scene, table);
    if (pool) pool->Adopt(*copy, table);
    return Place(std::move(copy), *scene, position, rotation, parent);
}

void GameObject::CopyNodeFields(const GameObject& src) {
    name = src.name;
    tag = src.tag;
    layer = src.layer;
    activeSelf_ = src.activeSelf_;
    activeInHierarchy_ = false;
    destroyPending_ = false;
    transform_.SetLocalPosition(src.transform_.localPosition());
    transform_.SetLocalRotation(src.transform_.localRotation());
    transform_.SetLocalScale(src.transform_.localScale());
}

std::unique_ptr<GameObject> GameObject::CopyTree(const GameObject& original, Scene& scene,
                                                 ObjectRegistry::RemapTable& table) {
    using namespace ObjectRegistry;
    // Buffers kept from copy to copy; a copy made inside a copy's steps gets
    // its own level.
    struct Buffers {
        std::vector<std::pair<const GameObject*, GameObject*>> pairs;
        std::vector<SlotId> reserved;
    };
    static std::deque<Buffers> levels;
    static size_t depth = 0;
    if (depth == levels.size()) levels.emplace_back();
    Buffers& buf = levels[depth++];
    auto& pairs = buf.pairs;
    table.entries.clear();
    pairs.clear();
    buf.reserved.clear();

    // 1. The objects, with their transforms, in tree order.
    struct Copier {
        Scene* scene;
        RemapTable& table;
        std::vector<std::pair<const GameObject*, GameObject*>>& pairs;
        GameObject* Copy(const GameObject& src, GameObject* dstParent) {
            std::unique_ptr<GameObject> dst(new GameObject(src.name));
            GameObject* raw = dst.get();
            raw->CopyNodeFields(src);
            raw->scene_ = scene;
            raw->LinkParent(dstParent);
            if (dstParent)
                dstParent->children_.push_back(std::move(dst));
            else
                dst.release(); // adopted by the caller
            table.Add(src.InstanceId(), {raw->SlotIndex(), raw->SlotGeneration()});
            table.Add(src.transform_.InstanceId(),
                      {raw->transform_.SlotIndex(), raw->transform_.SlotGeneration()});
            pairs.push_back({&src, raw});
            raw->children_.reserve(src.children_.size());
            for (auto& c : src.children_) Copy(*c, raw);
            return raw;
        }
    };
    std::unique_ptr<GameObject> root(Copier{&scene, table, pairs}.Copy(original, nullptr));

    // 2. Slots for the component copies, so handles can be remapped to them.
    for (auto& [src, dst] : pairs)
        for (auto& c : src->components_) {
            SlotId id = ReserveSlot();
            buf.reserved.push_back(id);
            table.Add(c->InstanceId(), id);
        }
    table.Seal();

    // 3. The components, copied while the remap table is installed.
    {
        RemapScope scope(table);
        size_t next = 0;
        for (auto& [src, dst] : pairs) {
            dst->components_.reserve(src->components_.size());
            for (auto& c : src->components_) {
                UseReservedSlotForNextObject(buf.reserved[next++]);
                std::unique_ptr<Component> copy = c->Clone();
                copy->gameObject_ = dst;
                dst->components_.push_back(std::move(copy));
            }
        }
    }
    --depth;
    return root;
}

bool GameObject::SameShape(const GameObject& a, const GameObject& b) {
    if (a.components_.size() != b.components_.size() || a.children_.size() != b.children_.size())
        return false;
    for (size_t i = 0; i < a.components_.size(); ++i)
        if (typeid(*a.components_[i]) != typeid(*b.components_[i])) return false;
    for (size_t i = 0; i < a.children_.size(); ++i)
        if (!SameShape(*a.children_[i], *b.children_[i])) return false;
    return true;
}

GameObject* GameObject::Place(std::unique_ptr<GameObject> copy, Scene& scene, Vector3 position,
                              Quaternion rotation, GameObject* parent) {
    GameObject* root = copy.get();
    if (parent) {
        root->LinkParent(parent);
        parent->children_.push_back(std::move(copy));
    } else {
        root->LinkParent(nullptr);
        scene.AddRoot(std::move(copy));
    }
    root->transform_.SetPosition(position);
    root->transform_.SetRotation(rotation);
    root->ForEachInTree([&](GameObject& g) {
        for (auto& c : g.components_) scene.Register(c.get());
    });
    scene.ActivationChanged(*root);
    return root;
}

void GameObject::Pool(const GameObject* original, int count) {
    if (original && original->scene_) original->scene_->PoolFor(*original).Fill(count);
}

// Null and objects outside a scene are ignored; otherwise the object stays valid on return, as it
// is just queued.
void GameObject::Destroy(GameObject* obj, float delay) {
    if (obj && obj->scene_) obj->scene_->QueueDestroy(obj, delay);
}

void GameObject::Destroy(Component* c) {
    if (c && c->gameObject_ && c->gameObject_->scene_) c->gameObject_->scene_->QueueDestroy(c);
}
