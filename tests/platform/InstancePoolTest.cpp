/*
 * Checks that a pool hands a destroyed copy back as if it had just been made. BuildScene sets up
 * an inactive template whose scripts hold handles into and out of its tree, and SpawnAndPlay
 * clones it and plays one frame. Runner scripts append their steps to the shared `events` list,
 * which the tests compare, so the list must be cleared right before the stretch being measured.
 * Destroy takes effect during the next Step, so resting counts are read after one.
 */
#include "support/TestEngine.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
std::vector<std::string> events;

// A spawned thing's script: configured fields, handles into and out of its
// tree, and private state that its life changes.
class Runner : public Behaviour {
    COMPONENT(Runner)
public:
    // Prefix of every event this script records; it is copied from the template, so both lives of
    // a copy log the same names.
    std::string id;
    int speed = 1;
    int order = 0;
    // `wheel` lies inside the copied tree and must be redirected to the copy's own child;
    // `outside` lies beyond it and must stay shared.
    Ref<GameObject> wheel, outside;
    Ref<Runner> wheelRunner;
    int ExecutionOrder() const override { return order; }
    int ticks() const { return ticks_; }
    size_t seen() const { return seen_.size(); }
    bool awakeSawWheel() const { return awakeSawWheel_; }

protected:
    void Awake() override {
        events.push_back(id + ":Awake");
        // True only if the handle already points into the copy and the copy is active: the
        // template's own wheel sits under an inactive parent and would give false. The null test
        // covers Runners that have no wheel.
        awakeSawWheel_ = wheel && wheel->activeInHierarchy();
    }
    void OnEnable() override { events.push_back(id + ":OnEnable"); }
    void OnDisable() override { events.push_back(id + ":OnDisable"); }
    void Start() override { events.push_back(id + ":Start"); }
    void Update() override {
        events.push_back(id + ":Update");
        ++ticks_;
        // Grows with each tick, so a container left over from an earlier life shows up as a size
        // above 1.
        seen_.push_back(ticks_);
    }
    void OnDestroy() override { events.push_back(id + ":OnDestroy"); }

private:
    int ticks_ = 0;
    std::vector<int> seen_;
    bool awakeSawWheel_ = false;
};

Runner* AddRunner(GameObject* go, std::string id, int order = 0) {
    auto* r = go->AddComponent<Runner>();
    r->id = std::move(id);
    r->order = order;
    return r;
}

// A scene with a script that ticks before any copy, and an inactive
// template "Car" (a Runner, a "Wheel" child with its own Runner).
void BuildScene(Scene&) {
    AddRunner(GameObject::Create("Other"), "other");
    auto* outside = GameObject::Create("Outside");
    auto* templates = GameObject::Create("Templates");
    // Keeps the template's own Runners silent, so "car" and "wheel" events come from spawned
    // copies.
    templates->SetActive(false);
    auto* car = GameObject::Create("Car", templates);
    car->tag = "Vehicle";
    auto* wheel = GameObject::Create("Wheel", car);
    wheel->transform().SetLocalPosition(Vector3(1, 0, 2));
    auto* body = AddRunner(car, "car", 5);
    auto* spin = AddRunner(wheel, "wheel", -5);
    // Differs from the default of 1, so a copy reset to class defaults instead of the template's
    // values is caught.
    body->speed = 9;
    body->wheel = wheel;
    body->outside = outside;
    body->wheelRunner = spin;
}

// Spawns a copy and plays one frame with it; returns the lifecycle steps.
std::vector<std::string> SpawnAndPlay(TestEngine& t, GameObject*& copy, Vector3 at) {
    events.clear();
    copy = GameObject::Instantiate(t.scene().FindPath("Templates/Car"), at, Quat::identity);
    t.Step();
    // Returned by value, so a saved life is untouched when `events` is cleared later.
    return events;
}
} // namespace

TEST(InstancePool, RecycledCopyHasNewHandlesAndStartsAsAFreshCopy) {
    TestEngine t(BuildScene);
    t.Step();
    GameObject* templ = t.scene().FindPath("Templates/Car");
    // Makes one copy ahead of time; it rests until an Instantiate takes it.
    GameObject::Pool(templ, 1);
    ASSERT_EQ(t.scene().FindPool(templ)->resting(), 1);

    GameObject* first = nullptr;
    const std::vector<std::string> firstLife = SpawnAndPlay(t, first, Vector3(5, 0, 0));
    EXPECT_EQ(t.scene().FindPool(templ)->resting(), 0);
    // The life's changes: fields, state, names, activity, pose.
    Ref<GameObject> oldRoot(first), oldWheel(first->GetChild(0));
    Ref<Transform> oldTransform(&first->transform());
    Ref<Runner> oldRunner = first->GetComponent<Runner>();
    Ref<Runner> oldSpin = first->GetChild(0)->GetComponent<Runner>();
    oldRunner->speed = 100;
    first->name = "AIVehicle";
    first->tag = "Wreck";
    first->GetChild(0)->transform().SetLocalPosition(Vector3(9, 9, 9));
    t.Step(3);
    first->GetChild(0)->SetActive(false);
    // One tick in SpawnAndPlay plus three here.
    ASSERT_EQ(oldRunner->ticks(), 4);

    GameObject::Destroy(first);
    // Drops the wheel's OnDisable from the SetActive call above, leaving just the steps of the
    // destroying frame.
    events.clear();
    t.Step();
    // The car still gets its Update before it goes. The wheel was switched off earlier, so it has
    // neither Update nor OnDisable here, but it is still destroyed.
    EXPECT_EQ(events, (std::vector<std::string>{"other:Update", "car:Update", "car:OnDisable",
                                                "car:OnDestroy", "wheel:OnDestroy"}));
    // The objects stay in memory for reuse, yet every handle to the ended life must read null.
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldWheel);
    EXPECT_FALSE(oldTransform);
    EXPECT_FALSE(oldRunner);
    EXPECT_FALSE(oldSpin);
    EXPECT_EQ(t.scene().FindPool(templ)->resting(), 1);
    EXPECT_FALSE(GameObject::Find("AIVehicle")); // at rest it is out of the scene

    GameObject* second = nullptr;
    const void* firstAddress = first;
    const std::vector<std::string> secondLife = SpawnAndPlay(t, second, Vector3(-5, 0, 0));
    EXPECT_EQ(static_cast<const void*>(second), firstAddress); // the same objects, recycled
    // Awake, OnEnable and Start run again on recycled objects, in the same order as in the first
    // life.
    EXPECT_EQ(secondLife, firstLife);
    // The old life's handles stay null; the new life's work.
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(oldRunner);
    EXPECT_FALSE(oldTransform);
    auto runner = second->GetComponent<Runner>();
    ASSERT_TRUE(runner);
    EXPECT_NE(runner.get(), nullptr);
    EXPECT_EQ(runner->speed, 9);
    // The first life ended with more ticks than this; 1 shows that private state was reset too.
    EXPECT_EQ(runner->ticks(), 1);
    EXPECT_EQ(runner->seen(), 1u);
    EXPECT_TRUE(runner->awakeSawWheel());
    EXPECT_EQ(runner->wheel.get(), second->GetChild(0));
    EXPECT_EQ(runner->wheelRunner.get(), second->GetChild(0)->GetComponent<Runner>().get());
    EXPECT_EQ(runner->outside.get(), t.scene().FindPath("Outside"));
    EXPECT_EQ(second->name, "Car");
    EXPECT_EQ(second->tag, "Vehicle");
    // The first life switched this child off.
    EXPECT_TRUE(second->GetChild(0)->activeSelf());
    EXPECT_FLOAT_EQ(second->transform().position().x, -5.f);
    // The template's z of 2, not the 9 written during the first life.
    EXPECT_FLOAT_EQ(second->GetChild(0)->transform().localPosition().z, 2.f);
    // The template carries the same tag, but it is inactive and so is not found.
    EXPECT_EQ(GameObject::FindWithTag("Vehicle").get(), second);
}

TEST(InstancePool, ChangedCopyIsFreedAndEmptyPoolCopiesAfresh) {
    TestEngine t(BuildScene);
    t.Step();
    GameObject* templ = t.scene().FindPath("Templates/Car");
    GameObject::Pool(templ, 1);
    InstancePool& pool = *t.scene().FindPool(templ);

    GameObject *a = nullptr, *b = nullptr;
    SpawnAndPlay(t, a, Vector3(0));
    SpawnAndPlay(t, b, Vector3(0)); // none rests: a fresh copy, kept by the pool too
    ASSERT_NE(a, b);
    AddRunner(GameObject::Create("Extra", a), "extra"); // a's tree no longer matches
    GameObject::Destroy(a);
    GameObject::Destroy(b);
    t.Step();
    EXPECT_EQ(pool.resting(), 1); // b rests, a was freed

    GameObject *c = nullptr, *d = nullptr;
    for (GameObject** spawned : {&c, &d}) { // the resting b, then a fresh copy
        SpawnAndPlay(t, *spawned, Vector3(0));
        GameObject* g = *spawned;
        // Stops before GetChild(0) if the child count is wrong; 2 would mean the tree with "Extra"
        // came back.
        ASSERT_EQ(g->childCount(), 1);
        EXPECT_EQ(g->GetChild(0)->name, "Wheel");
        EXPECT_EQ(g->GetComponent<Runner>()->wheel.get(), g->GetChild(0));
        EXPECT_EQ(g->GetComponent<Runner>()->ticks(), 1);
    }
    GameObject::Destroy(c);
    GameObject::Destroy(d);
    t.Step();
    // The pool was asked for one copy but keeps both, since a copy spawned while it was empty
    // joins it on destruction.
    EXPECT_EQ(pool.resting(), 2);
}

TEST(InstancePool, DestroyingARestingCopyThroughAStalePointerDoesNothing) {
    TestEngine t(BuildScene);
    t.Step();
    GameObject* templ = t.scene().FindPath("Templates/Car");
    GameObject::Pool(templ, 1);
    GameObject* a = nullptr;
    SpawnAndPlay(t, a, Vector3(0));
    GameObject::Destroy(a);
    t.Step();
    // The raw pointer still leads to an object held by the pool, unlike a Ref, which would read
    // null by now.
    GameObject::Destroy(a); // at rest already
    a->SetActive(false);
    a->SetActive(true); // no steps for a resting copy
    events.clear();
    t.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"other:Update"}));
    // Still 1: the second Destroy must not enter the same copy twice, or two spawns could share
    // one object.
    EXPECT_EQ(t.scene().FindPool(templ)->resting(), 1);
}
