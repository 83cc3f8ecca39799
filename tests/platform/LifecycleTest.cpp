/*
 * Pins down when component steps run and what handles and lookups give as objects are hidden,
 * destroyed or copied. Probes append "name:Step" to the shared `events` list. The callback given
 * to TestEngine builds the scene, and Awake and OnEnable have run by the time the constructor
 * returns; Start and Update follow in Step. Tests that compare the list therefore clear it before
 * building the engine, and again before each stretch they measure.
 */
#include "support/TestEngine.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
std::vector<std::string> events;

// Records its lifecycle steps as "name:Step".
class Probe : public Behaviour {
    COMPONENT(Probe)
public:
    std::string id;
    // Lower values run first: -5 comes before 10.
    int order = 0;
    int ExecutionOrder() const override { return order; }

protected:
    void Awake() override { events.push_back(id + ":Awake"); }
    void OnEnable() override { events.push_back(id + ":OnEnable"); }
    void OnDisable() override { events.push_back(id + ":OnDisable"); }
    void Start() override { events.push_back(id + ":Start"); }
    void Update() override { events.push_back(id + ":Update"); }
    void OnDestroy() override { events.push_back(id + ":OnDestroy"); }
};

// Sets `id` and `order` after AddComponent. That is early enough in a scene callback, because
// Awake waits until the whole scene is built.
Probe* AddProbe(GameObject* go, std::string id, int order = 0) {
    auto* p = go->AddComponent<Probe>();
    p->id = std::move(id);
    p->order = order;
    return p;
}
} // namespace

TEST(Lifecycle, SceneBuildRunsSetUpInExecutionOrderThenStartBeforeFirstTick) {
    events.clear();
    TestEngine t([](Scene&) {
        auto* a = GameObject::Create("A");
        // Added before "early", so the expected list can come only from execution order, not from
        // the order of adding.
        AddProbe(a, "late", 10);
        AddProbe(a, "early", -5);
        auto* hidden = GameObject::Create("Hidden");
        hidden->SetActive(false);
        AddProbe(hidden, "hidden");
    });
    // Set-up goes component by component: "early" gets both Awake and OnEnable before "late"
    // wakes. The hidden object gets neither.
    EXPECT_EQ(events, (std::vector<std::string>{"early:Awake", "early:OnEnable", "late:Awake",
                                                "late:OnEnable"}));
    events.clear();
    t.Step();
    // Every Start comes before the first Update, so an Update may rely on what another component's
    // Start prepared.
    EXPECT_EQ(events, (std::vector<std::string>{"early:Start", "late:Start", "early:Update",
                                                "late:Update"}));
    // The inactive object is set up on its first activation, at once.
    events.clear();
    t.scene().FindPath("Hidden")->SetActive(true);
    // Both steps run inside SetActive. Start is not among them, as it belongs to a frame.
    EXPECT_EQ(events, (std::vector<std::string>{"hidden:Awake", "hidden:OnEnable"}));
}

TEST(Lifecycle, HiddenPanelSetUpAtBuildRunsOnceAndEnablesOnlyWhenShown) {
    events.clear();
    TestEngine t([](Scene& s) {
        auto* panel = GameObject::Create("Panel");
        panel->SetActive(false);
        // Added first but with order 5 against the panel's 0; the panel is expected to wake first.
        AddProbe(GameObject::Create("Child", panel), "child", 5);
        AddProbe(panel, "panel");
        // Runs Awake across the inactive tree without enabling it, so the panel is prepared before
        // it is first shown.
        s.AwakeHidden(*panel);
    });
    EXPECT_EQ(events, (std::vector<std::string>{"panel:Awake", "child:Awake"}));
    events.clear();
    t.Step();
    // Awake alone does not let a component start or tick; it must also be active.
    EXPECT_TRUE(events.empty());
    t.scene().FindPath("Panel")->SetActive(true);
    // No second Awake: the one done while hidden counts as the only one.
    EXPECT_EQ(events, (std::vector<std::string>{"panel:OnEnable", "child:OnEnable"}));
}

TEST(Lifecycle, ActivationIsImmediateAndReachesTheWholeSubtree) {
    events.clear();
    TestEngine t([](Scene&) {
        auto* root = GameObject::Create("Root");
        auto* child = GameObject::Create("Child", root);
        AddProbe(child, "child");
    });
    t.Step();
    GameObject* root = t.scene().FindPath("Root");
    GameObject* child = t.scene().FindPath("Root/Child");
    events.clear();
    root->SetActive(false);
    // The child's own flag stays true while its parent is off, which is how it comes back by
    // itself when the root is switched on again.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(events, std::vector<std::string>{"child:OnDisable"});
    t.Step();
    EXPECT_EQ(events, std::vector<std::string>{"child:OnDisable"}); // no tick while inactive
    events.clear();
    root->SetActive(true);
    EXPECT_EQ(events, std::vector<std::string>{"child:OnEnable"}); // set-up only once
    // Disabling a component alone gives its disable step; the object stays active.
    events.clear();
    child->GetComponent<Probe>()->SetEnabled(false);
    t.Step();
    // The Step adds no Update, since the component is disabled although its object is active.
    EXPECT_EQ(events, std::vector<std::string>{"child:OnDisable"});
}

TEST(Lifecycle, DestroyIsDeferredAndHandlesReadNullAfterwards) {
    events.clear();
    TestEngine t([](Scene&) {
        auto* go = GameObject::Create("Doomed");
        AddProbe(go, "doomed");
        // Has no script of its own; it shows that a destroyed parent takes its children's handles
        // with it.
        GameObject::Create("Kid", go);
    });
    t.Step();
    Ref<GameObject> go(t.scene().FindPath("Doomed"));
    Ref<GameObject> kid(t.scene().FindPath("Doomed/Kid"));
    Ref<Probe> probe = go->GetComponent<Probe>();
    GameObject::Destroy(go.get());
    EXPECT_TRUE(go); // still there until the end of the frame
    events.clear();
    t.Step();
    EXPECT_FALSE(go);
    EXPECT_FALSE(kid);
    EXPECT_FALSE(probe);
    // Destroy was called before this frame, yet the object still gets one last Update; its end
    // comes later in the same Step.
    EXPECT_EQ(events,
              (std::vector<std::string>{"doomed:Update", "doomed:OnDisable", "doomed:OnDestroy"}));
    // A new object reusing the slot does not revive the old handle.
    GameObject::Create("Newcomer");
    EXPECT_FALSE(go);
}

namespace {
class Holder : public Behaviour {
    COMPONENT(Holder)
public:
    Ref<GameObject> inner, outer;
    Ref<Holder> peer;
    // Holds a handle hidden in a closure, where it is not a plain field of the component.
    std::function<void()> callback;
};
} // namespace

TEST(Lifecycle, InstantiateRemapsHandlesInsideTheCopyAndKeepsOuterOnes) {
    TestEngine t([](Scene&) {
        auto* outside = GameObject::Create("Outside");
        auto* tmpl = GameObject::Create("Template");
        auto* part = GameObject::Create("Part", tmpl);
        auto* h = tmpl->AddComponent<Holder>();
        auto* partHolder = part->AddComponent<Holder>();
        h->inner = part;
        h->outer = outside;
        h->peer = partHolder;
        // Captured by value, so the closure owns its own Ref to the template's part.
        Ref<GameObject> captured(part);
        h->callback = [captured] { captured->name = "touched"; };
    });
    GameObject* tmpl = t.scene().FindPath("Template");
    GameObject* copy = GameObject::Instantiate(tmpl, Vector3(5, 0, 0), Quat::identity);
    auto h = copy->GetComponent<Holder>();
    ASSERT_TRUE(h);
    // `inner` pointed to the template's part; in the copy it must be the copy's part, while
    // `outer` still names the shared object.
    EXPECT_EQ(h->inner.get(), copy->GetChild(0));
    EXPECT_EQ(h->outer.get(), t.scene().FindPath("Outside"));
    EXPECT_EQ(h->peer.get(), copy->GetChild(0)->GetComponent<Holder>().get());
    // Renames the part its captured handle refers to. The copy's part changes and the template's
    // does not, so handles inside closures are redirected as well.
    h->callback();
    EXPECT_EQ(copy->GetChild(0)->name, "touched");
    EXPECT_EQ(tmpl->GetChild(0)->name, "Part");
    EXPECT_FLOAT_EQ(copy->transform().position().x, 5.f);
    EXPECT_TRUE(h->isActiveAndEnabled()); // set up and enabled inside the call
}

TEST(Lifecycle, FindSeesActiveObjectsByNamePathAndTag) {
    TestEngine t([](Scene&) {
        auto* a = GameObject::Create("Canvas");
        auto* b = GameObject::Create("Panel", a);
        b->tag = "Player";
        auto* off = GameObject::Create("Off", a);
        off->SetActive(false);
    });
    // A bare name matches at any depth; here Panel is a child of Canvas.
    EXPECT_TRUE(GameObject::Find("Panel"));
    EXPECT_TRUE(GameObject::Find("Canvas/Panel"));
    // The object exists, but Find skips inactive ones.
    EXPECT_FALSE(GameObject::Find("Off"));
    EXPECT_TRUE(t.scene().FindPath("Test/Canvas/Off")); // the harness path sees inactive ones
    EXPECT_EQ(GameObject::FindWithTag("Player")->name, "Panel");
}

namespace {
// A frame step inherited from a base class, not declared by the type itself.
class TicksFromBase : public Behaviour {
protected:
    void Update() override { events.push_back("base:Update"); }
};
// Declares just Start; its Update must be found through the base class.
class Inherits : public TicksFromBase {
    COMPONENT(Inherits)
protected:
    void Start() override { events.push_back("inherits:Start"); }
};
class LateOnly : public Behaviour {
    COMPONENT(LateOnly)
protected:
    void LateUpdate() override { events.push_back("late:LateUpdate"); }
};
// Has no Update or LateUpdate, so no frame pass would visit it, yet its Start must still run.
class NoSteps : public Behaviour {
    COMPONENT(NoSteps)
protected:
    void Start() override { events.push_back("none:Start"); }
};
} // namespace

// Each pass visits the types with that step, inherited ones included; a
// component without frame steps still starts, and one enabled later starts
// before its first tick.
TEST(Lifecycle, PassesVisitTheTypesWithThatStepAndStartEveryone) {
    events.clear();
    TestEngine t([](Scene&) {
        auto* a = GameObject::Create("A");
        a->AddComponent<LateOnly>();
        a->AddComponent<Inherits>();
        a->AddComponent<NoSteps>();
        // Disabled while the scene is built, so it gets no OnEnable, Start or Update in the first
        // frame.
        AddProbe(a, "probe")->SetEnabled(false);
    });
    events.clear();
    t.Step();
    // LateOnly was added first but comes last, because all Update calls precede the LateUpdate
    // pass.
    EXPECT_EQ(events, (std::vector<std::string>{"inherits:Start", "none:Start", "base:Update",
                                                "late:LateUpdate"}));
    events.clear();
    auto probe = t.scene().FindPath("A")->GetComponent<Probe>();
    probe->SetEnabled(true);
    t.Step();
    // OnEnable comes from SetEnabled itself, the rest from the Step. Awake is absent because it
    // already ran at build despite the component being disabled, and components that have started
    // do not start again.
    EXPECT_EQ(events, (std::vector<std::string>{"probe:OnEnable", "probe:Start", "base:Update",
                                                "probe:Update", "late:LateUpdate"}));
}
