#include "platform/core/InstancePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
// Walks a template and its copy side by side (same shape).
template <class Fn> void ForEachPair(const GameObject& src, GameObject& dst, Fn&& fn) {
    fn(src, dst);
    for (int i = 0; i < src.childCount(); ++i) ForEachPair(*src.GetChild(i), *dst.GetChild(i), fn);
}
} // namespace

InstancePool::InstancePool(Scene& scene, const GameObject& original)
    : scene_(scene), original_(&original) {}

InstancePool::~InstancePool() = default;

void InstancePool::Fill(int count) {
    if (!original_) return;
    size_t components = 0;
    original_->ForEachInTree([&](const GameObject& g) { components += g.components_.size(); });
    const size_t more = size_t(std::max(count - int(members_.size()), 0));
    scene_.MakeRoom(more, more * components);
    members_.reserve(size_t(std::max(count, 0)));
    resting_.reserve(members_.capacity());
    while (int(members_.size()) < count) {
        auto m = std::make_unique<Member>();
        m->resting = GameObject::CopyTree(*original_, scene_, m->table);
        m->resting->pool_ = this;
        m->resting->poolMember_ = members_.size();
        m->resting->resting_ = true;
        m->resting->ForEachInTree([](GameObject& g) {
            for (auto& c : g.components_) c->Reserve();
        });
        resting_.push_back(m.get());
        members_.push_back(std::move(m));
    }
}

void InstancePool::Adopt(GameObject& copy, const ObjectRegistry::RemapTable& table) {
    auto m = std::make_unique<Member>();
    m->table = table;
    copy.pool_ = this;
    copy.poolMember_ = members_.size();
    members_.push_back(std::move(m));
    resting_.reserve(members_.size());
}

std::unique_ptr<GameObject> InstancePool::Take() {
    const GameObject* original = original_.get();
    while (!resting_.empty()) {
        Member* m = resting_.back();
        resting_.pop_back();
        std::unique_ptr<GameObject> copy = std::move(m->resting);
        if (!original || !GameObject::SameShape(*original, *copy)) continue; // freed
        copy->resting_ = false;
        // The template's fields again, its inner handles pointing into this copy.
        ObjectRegistry::RemapScope scope(m->table);
        ForEachPair(*original, *copy, [](const GameObject& src, GameObject& dst) {
            dst.CopyNodeFields(src);
            for (size_t i = 0; i < src.components_.size(); ++i) {
                Component& c = *dst.components_[i];
                c.CopyFrom(*src.components_[i]);
                c.awakened_ = c.enableNotified_ = c.started_ = c.destroyed_ = false;
            }
        });
        return copy;
    }
    return nullptr;
}

void InstancePool::Renew(GameObject& copy, Member& m) {
    auto note = [&m](const Object& src, const Object& dst) {
        if (ObjectRegistry::SlotId* id = m.table.Find(src.InstanceId()))
            *id = {dst.SlotIndex(), dst.SlotGeneration()};
    };
    ForEachPair(*original_, copy, [&](const GameObject& src, GameObject& dst) {
        dst.Renew();
        note(src, dst);
        dst.transform_.Renew();
        note(src.transform_, dst.transform_);
        for (size_t i = 0; i < src.components_.size(); ++i) {
            dst.components_[i]->Renew();
            note(*src.components_[i], *dst.components_[i]);
        }
    });
}

void InstancePool::LayToRest(std::unique_ptr<GameObject> copy) {
    if (!original_ || copy->poolMember_ >= members_.size() ||
        !GameObject::SameShape(*original_, *copy))
        return; // changed since it was copied: freed like any destroyed object
    Member& m = *members_[copy->poolMember_];
    Renew(*copy, m);
    copy->LinkParent(nullptr);
    copy->resting_ = true;
    copy->destroyPending_ = false;
    m.resting = std::move(copy);
    resting_.push_back(&m);
}
