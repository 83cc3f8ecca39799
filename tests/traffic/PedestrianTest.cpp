#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "traffic/AICharacterControl.h"
#include "traffic/CreateAI.h"
#include "traffic/DespawnWhenFar.h"
#include "traffic/LowpolyCharacterAIMeshAssigner.h"
#include "traffic/PedestrianFixture.h"
#include "traffic/ThirdPersonCharacter.h"
#include <gtest/gtest.h>

namespace {
using Assigner = LowpolyCharacterAIMeshAssigner;

// Keeps an object at a fixed offset from another, before the pedestrians
// tick, so the distance they measure is exact.
class KeepAt : public Behaviour {
    COMPONENT(KeepAt)
public:
    Ref<Transform> anchor;
    Vector3 offset{0, 0, 0};
    int ExecutionOrder() const override { return -1000; }

protected:
    void Update() override { transform().SetPosition(anchor->position() + offset); }
};

int Count(const std::string& line) {
    const auto& l = Log::Captured();
    return int(std::count_if(l.begin(), l.end(), [&](const std::string& x) {
        return x.find(line) != std::string::npos;
    }));
}
} // namespace

// Bodies are drawn by weight; a weight of 0 is never drawn, and with nothing
// to draw every body stays hidden and the warning is written.
TEST(PedestrianBodies, AreDrawnByWeightAndNoneWithoutWeight) {
    struct Case {
        std::vector<int> weights;
        std::vector<double> expected; // share of each body; all 0: none drawn
    } cases[] = {
        {{1, 1, 2}, {0.25, 0.25, 0.5}},
        {{0, 3, 1}, {0, 0.75, 0.25}},
        {{0, 0, 0}, {0, 0, 0}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        TestEngine t;
        Random::InitState(7);
        const int n = 2000;
        std::vector<Assigner*> assigners;
        for (int i = 0; i < n; ++i) {
            GameObject* g = GameObject::Create("P" + std::to_string(i));
            auto* a = g->AddComponent<Assigner>();
            for (size_t k = 0; k < c.weights.size(); ++k) {
                GameObject* body = GameObject::Create("Body" + std::to_string(k), g);
                a->spawns.push_back(
                    {Ref<MeshRenderer>(body->AddComponent<MeshRenderer>()), c.weights[k], false});
            }
            assigners.push_back(a);
        }
        Log::SetQuiet(true);
        Log::StartCapture();
        t.Step();
        std::vector<int> drawn(c.weights.size(), 0);
        int none = 0;
        for (Assigner* a : assigners) {
            int shown = 0;
            for (const auto& s : a->spawns) shown += s.skinMeshRenderer->gameObject()->activeSelf();
            if (a->chosen() < 0) {
                ++none;
                EXPECT_EQ(shown, 0);
                continue;
            }
            EXPECT_EQ(shown, 1);
            EXPECT_TRUE(
                a->spawns[size_t(a->chosen())].skinMeshRenderer->gameObject()->activeSelf());
            drawn[size_t(a->chosen())] += 1;
        }
        const bool anyWeight =
            std::any_of(c.weights.begin(), c.weights.end(), [](int w) { return w > 0; });
        EXPECT_EQ(none, anyWeight ? 0 : n);
        EXPECT_EQ(Count("Failed to Enable random Skin Mesh."), anyWeight ? 0 : n);
        for (size_t k = 0; k < drawn.size(); ++k)
            EXPECT_NEAR(double(drawn[k]) / n, c.expected[k], 0.035) << "body " << k;
        Log::StopCapture();
    }
}

// A child's body makes a smaller, slower pedestrian; an adult keeps the
// template's scale and speed; the despawner tests the body shown.
TEST(PedestrianBodies, ChildIsSmallerAndSlowerAdultKeepsTheTemplate) {
    PedestrianScene s;
    GameObject* child = s.Spawn(s.Template({1}, 1), {0, 0, 0});
    GameObject* adult = s.Spawn(s.Template({1}, 0), {10, 0, 0});
    const float templateSpeed = adult->GetComponent<NavMeshAgent>()->speed;
    s.RunFor(2.f);
    EXPECT_EQ(child->transform().localScale(), Vector3(Assigner::kChildScale));
    EXPECT_FLOAT_EQ(child->GetComponent<NavMeshAgent>()->speed, Assigner::kChildSpeed);
    EXPECT_EQ(adult->transform().localScale(), Vector3(1.f));
    EXPECT_FLOAT_EQ(adult->GetComponent<NavMeshAgent>()->speed, templateSpeed);
    EXPECT_GT(templateSpeed, Assigner::kChildSpeed);
    for (GameObject* g : {child, adult}) {
        auto a = g->GetComponent<Assigner>();
        EXPECT_EQ(g->GetComponent<DespawnWhenFar>()->myBody,
                  a->spawns[size_t(a->chosen())].skinMeshRenderer);
        // Wandering: it has walked off, and never faster than its speed.
        EXPECT_GT(glm::length(g->GetComponent<NavMeshAgent>()->velocity()), 0.5f);
        EXPECT_LE(glm::length(g->GetComponent<NavMeshAgent>()->velocity()),
                  g->GetComponent<NavMeshAgent>()->speed + 0.05f);
    }
}

// With the bus at 5 units a pedestrian stands and faces it; at 5.1 it walks
// on at its own speed.
TEST(PedestrianReaction, StandsAndFacesTheBusWithinFiveUnits) {
    struct Case {
        float distance;
        int near;
    } cases[] = {{5.f, 1}, {5.1f, 0}, {4.f, 1}, {8.f, 0}};
    for (const Case& c : cases) {
        PedestrianScene s;
        GameObject* p = s.Spawn(s.Template({1}, 0), {0, 0, 0});
        auto* keep = s.bus->AddComponent<KeepAt>();
        keep->anchor = Ref<Transform>(&p->transform());
        keep->offset = Vector3(c.distance, 0, 0);
        s.RunFor(1.f);
        auto ai = p->GetComponent<AICharacterControl>();
        auto agent = p->GetComponent<NavMeshAgent>();
        EXPECT_NEAR(ai->DistanceFromPlayer, c.distance, 1e-3f);
        EXPECT_EQ(ai->m_Animator->GetInteger("NearToPlayer"), c.near) << c.distance;
        if (c.near) {
            EXPECT_EQ(agent->speed, 0.f);
            EXPECT_LT(glm::length(agent->velocity()), 0.05f);
            EXPECT_NEAR(glm::dot(p->transform().forward(), Vector3(1, 0, 0)), 1.f, 1e-3f);
        } else {
            EXPECT_EQ(agent->speed, ai->walkSpeed);
            EXPECT_GT(ai->walkSpeed, 0.f);
            EXPECT_GT(glm::length(agent->velocity()), 0.5f);
        }
    }
}

// Once it has stood to watch the bus, a pedestrian (adult or child) walks on
// at agent speed 1 when the bus moves off, not at its own pace.
TEST(PedestrianReaction, AWatcherWalksOnAtAgentSpeedOneWhenTheBusLeaves) {
    for (int child : {0, 1}) {
        PedestrianScene s;
        GameObject* p = s.Spawn(s.Template({1}, child), {0, 0, 0});
        auto* keep = s.bus->AddComponent<KeepAt>();
        keep->anchor = Ref<Transform>(&p->transform());
        keep->offset = Vector3(4.f, 0, 0);
        s.RunFor(1.f);
        auto agent = p->GetComponent<NavMeshAgent>();
        ASSERT_EQ(agent->speed, 0.f) << child; // standing, watching
        keep->offset = Vector3(5.1f, 0, 0);
        s.RunFor(1.5f);
        EXPECT_EQ(p->GetComponent<Animator>()->GetInteger("NearToPlayer"), 0) << child;
        EXPECT_FLOAT_EQ(agent->speed, AICharacterControl::kWalkOnSpeed) << child;
        EXPECT_GT(glm::length(agent->velocity()), 0.5f) << child;
        EXPECT_LE(glm::length(agent->velocity()), AICharacterControl::kWalkOnSpeed + 0.05f)
            << child;
    }
}

// Hit by the bus: limp at once, the death cry after 0.4 s, gone 8 s later;
// a second contact starts nothing, and the spawner's count stays.
TEST(PedestrianReaction, HitByTheBusGoesLimpCriesOutAndIsRemoved) {
    PedestrianScene s;
    GameObject* p = s.Spawn(s.Template({1}, 0), {0, 0, 0});
    s.manager->currentHumans = 1;
    s.Step(5);
    s.bus->transform().SetLocalPosition(p->transform().position() + Vector3(-4, 1, 0));
    auto* body = s.bus->AddComponent<Rigidbody>();
    body->useGravity = false;
    s.bus->AddComponent<BoxCollider>()->size = {2, 2, 2};
    body->SetVelocity({8, 0, 0});

    auto ai = p->GetComponent<AICharacterControl>();
    Ref<GameObject> ped(p);
    Log::StartCapture();
    ASSERT_TRUE(s.RunUntilHit(ai));
    // Limp at once.
    GameObject* ragdoll = p->FindChild("Ragdoll");
    EXPECT_FALSE(ragdoll->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(ragdoll->GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(p->GetComponent<Animator>()->enabled());
    EXPECT_TRUE(p->FindChild("Emoji")->activeSelf());
    EXPECT_FALSE(p->FindChild("Shadow")->activeSelf());
    EXPECT_EQ(Count("speed > 25"), 1);
    auto source = p->GetComponent<AudioSource>();
    EXPECT_FALSE(source->isPlaying());

    s.RunFor(0.45f);
    EXPECT_FALSE(p->GetComponent<AICharacterControl>());
    EXPECT_FALSE(p->GetComponent<NavMeshAgent>());
    EXPECT_FALSE(p->GetComponent<ThirdPersonCharacter>()->enabled());
    EXPECT_TRUE(p->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_TRUE(p->GetComponent<CapsuleCollider>()->isTrigger);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(source->clip);

    s.RunFor(7.f);
    EXPECT_TRUE(ped);
    EXPECT_EQ(Count("speed > 25"), 1); // later contacts start nothing
    s.RunFor(1.f);
    EXPECT_FALSE(ped);
    EXPECT_EQ(s.manager->currentHumans, 1);
    Log::StopCapture();
}

// The spawner places pedestrians on the walkable surface, 25 units clear of
// other pedestrians, up to the manager's cap; without a surface it places
// none.
TEST(PedestrianSpawner, PlacesUpToTheCapOnTheSurfaceAndNoneWithoutOne) {
    for (bool withSurface : {true, false}) {
        PedestrianScene s;
        if (!withSurface) s.surface->Build(NavMeshSource{});
        s.manager->humanTemplates = {Ref<GameObject>(s.Template({1, 1}, 1))};
        auto* spawner = GameObject::Create("Spawner")->AddComponent<CreateAI>();
        spawner->createVehicles = false;
        s.Step();
        s.manager->maxHumans = 2;
        // Each new pedestrian, in the frame it appears, stands clear of the
        // others by the spawn clearance.
        std::vector<GameObject*> humans;
        for (int frame = 0; frame < 60 * 20; ++frame) {
            s.Step();
            for (const auto& root : s.scene().roots()) {
                GameObject* g = root.get();
                if (!g->CompareTag("Human") || !g->activeSelf() ||
                    std::find(humans.begin(), humans.end(), g) != humans.end())
                    continue;
                for (GameObject* other : humans)
                    EXPECT_GT(
                        Vec3::Distance(g->transform().position(), other->transform().position()),
                        CreateAI::kHumanClearance - 1.f);
                humans.push_back(g);
            }
        }
        EXPECT_EQ(int(humans.size()), withSurface ? 2 : 0);
        EXPECT_EQ(s.manager->currentHumans, int(humans.size()));
        for (GameObject* g : humans) {
            Vector3 p = g->transform().position();
            EXPECT_LE(std::abs(p.x), 30.f);
            EXPECT_LE(std::abs(p.z), 30.f);
            EXPECT_NEAR(p.y, 0.f, 0.2f);
        }
    }
}
