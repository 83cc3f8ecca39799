/*
 * Compares three copies against one template filled with non-default values: one taken ready from
 * the pool, the same one after its settings were overwritten and it was destroyed and recycled,
 * and one made while the pool is empty. ConfigureAll fills the template and ExpectSettingsOf does
 * the comparing, so a new setting needs a non-default value in the first to be noticed when a copy
 * loses it.
 */
#include "platform/audio/AudioSource.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/physics/Rigidbody.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

// The engine components' configured settings travel whole with every copy:
// a fresh one made by Instantiate and one recycled by the instance pool.

namespace {
// Gives the audio source a non-null generator to carry along; what it plays does not matter here.
struct Hum : AudioGenerator {
    void Generate(float* out, int frames, int) override { std::fill(out, out + frames, 0.f); }
};

// Holds a raycast vehicle as the drivetrain does.
class VehicleHolder : public Component {
    COMPONENT(VehicleHolder)
public:
    bool Ticks() const override { return false; }
    // A plain member rather than a component, holding a body handle that a copy must redirect to
    // its own Rigidbody.
    RaycastVehicle vehicle;
};

// Every setting away from its default.
void ConfigureAll(GameObject& g) {
    auto* col = g.AddComponent<BoxCollider>();
    col->isTrigger = true;
    col->center = Vector3(1, 2, 3);
    col->friction = 0.25f;
    col->bounciness = 0.5f;

    auto* rb = g.AddComponent<Rigidbody>();
    rb->mass = 7.f;
    rb->drag = 0.3f;
    rb->angularDrag = 2.f;
    rb->useGravity = false;
    rb->isKinematic = true;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    // Combines one rotation and one position flag, so losing either bit makes the comparison fail.
    rb->constraints = FreezeRotationX | FreezePositionY;
    rb->useCustomCenterOfMass = true;
    rb->centerOfMass = Vector3(0, -1, 0.5f);
    rb->sleepThreshold = 0.1f;

    auto* audio = g.AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->name = "horn";
    audio->clip = clip;
    audio->volume = 0.4f;
    audio->pitch = 1.3f;
    audio->loop = true;
    audio->playOnAwake = true;
    audio->mute = true;
    audio->spatialBlend = 1.f;
    audio->minDistance = 3.f;
    audio->maxDistance = 90.f;
    audio->dopplerLevel = 0.f;
    audio->generator = std::make_shared<Hum>();

    auto* agent = g.AddComponent<NavMeshAgent>();
    agent->speed = 1.f;
    agent->acceleration = 2.f;
    agent->stoppingDistance = 0.7f;
    agent->radius = 0.6f;
    agent->height = 2.2f;
    agent->updatePosition = false;
    agent->updateRotation = false;

    RaycastVehicle& v = g.AddComponent<VehicleHolder>()->vehicle;
    // The template's own body: exactly the handle that must not survive unchanged in a copy.
    v.SetBody(Ref<Rigidbody>(rb));
    // Designated initializers must follow the order in which WheelSettings declares its members.
    WheelSettings w{.connection = Vector3(1, 0, 2),
                    .radius = 0.6f,
                    .suspensionRestLength = 0.4f,
                    .maxSuspensionTravel = 0.2f,
                    .suspensionStiffness = 20.f,
                    .dampingCompression = 3.f,
                    .dampingRelaxation = 4.f,
                    .frictionSlip = 1.1f,
                    .rollInfluence = 0.3f,
                    .maxSuspensionForce = 5e5f,
                    .front = true};
    // The first wheel gets index 0, which the calls below use, so it has to be added before them.
    v.AddWheel(w);
    // Steering, engine force and brake are per-wheel inputs kept apart from WheelSettings; they
    // are compared through inputs(0).
    v.SetSteering(0, 12.f);
    v.SetEngineForce(0, 800.f);
    v.SetBrake(0, 50.f);
}

// `copy` has the template's settings; its vehicle rides its own body.
void ExpectSettingsOf(const GameObject& templ, const GameObject& copy, const char* how) {
    // Names the copy being checked in any failure message, as the same checks run for three of
    // them.
    SCOPED_TRACE(how);
    auto settingsOf = [](const GameObject& g) {
        return std::tuple(
            g.GetComponent<BoxCollider>()->settings(), g.GetComponent<BoxCollider>()->size,
            g.GetComponent<Rigidbody>()->settings(), g.GetComponent<AudioSource>()->settings(),
            g.GetComponent<NavMeshAgent>()->settings());
    };
    EXPECT_TRUE(settingsOf(copy) == settingsOf(templ));
    const RaycastVehicle& a = templ.GetComponent<VehicleHolder>()->vehicle;
    const RaycastVehicle& b = copy.GetComponent<VehicleHolder>()->vehicle;
    // Leaves this helper if the counts differ, so wheel 0 is not read from a vehicle that has
    // none.
    ASSERT_EQ(b.wheelCount(), a.wheelCount());
    EXPECT_TRUE(b.wheelSettings(0) == a.wheelSettings(0));
    EXPECT_TRUE(b.inputs(0) == a.inputs(0));
    // Compared with the copy's own Rigidbody, not the template's: a handle that was merely copied
    // would make this vehicle drive the template's body.
    EXPECT_EQ(b.body().get(), copy.GetComponent<Rigidbody>().get());
}
} // namespace

TEST(PooledSettings, CopiesAndRecycledCopiesTakeEverySetting) {
    TestEngine t([](Scene&) {
        auto* templates = GameObject::Create("Templates");
        // An inactive parent keeps the template itself from waking or simulating.
        templates->SetActive(false);
        ConfigureAll(*GameObject::Create("Thing", templates));
    });
    t.Step();
    GameObject* templ = t.scene().FindPath("Templates/Thing");
    // Each setting made differs from the defaults.
    EXPECT_FALSE(templ->GetComponent<BoxCollider>()->settings() == ColliderSettings{});
    // A copy left at its defaults would match a default template, so the template is first shown
    // to differ.
    EXPECT_FALSE(templ->GetComponent<Rigidbody>()->settings() == RigidbodySettings{});
    EXPECT_FALSE(templ->GetComponent<AudioSource>()->settings() == AudioSourceSettings{});
    EXPECT_FALSE(templ->GetComponent<NavMeshAgent>()->settings() == NavMeshAgentSettings{});

    GameObject::Pool(templ, 1);
    GameObject* first = GameObject::Instantiate(templ, Vector3(0), Quat::identity);
    ExpectSettingsOf(*templ, *first, "pooled copy");
    // Its life changes everything; the recycled copy is made like the template again.
    first->GetComponent<BoxCollider>()->ColliderSettings::operator=({});
    // Assigning through the named base puts that whole group of settings back to defaults and
    // leaves the component's other members alone.
    first->GetComponent<Rigidbody>()->RigidbodySettings::operator=({});
    first->GetComponent<AudioSource>()->AudioSourceSettings::operator=({});
    first->GetComponent<NavMeshAgent>()->NavMeshAgentSettings::operator=({});
    // Changes one input (12 to -5) and, on the next line, one wheel setting (1.1 to 3), so both
    // kinds must be restored.
    first->GetComponent<VehicleHolder>()->vehicle.SetSteering(0, -5.f);
    first->GetComponent<VehicleHolder>()->vehicle.SetFrictionSlip(0, 3.f);
    t.Step();
    GameObject::Destroy(first);
    t.Step();
    // Stops here if nothing rests, because the next Instantiate would then build a fresh copy and
    // not test recycling.
    ASSERT_EQ(t.scene().FindPool(templ)->resting(), 1);
    GameObject* second = GameObject::Instantiate(templ, Vector3(0), Quat::identity);
    // Back to 0: the copy came out of the pool.
    EXPECT_EQ(t.scene().FindPool(templ)->resting(), 0);
    ExpectSettingsOf(*templ, *second, "recycled copy");

    // A copy outside any pool, made once the pool is empty.
    GameObject* fresh = GameObject::Instantiate(templ, Vector3(0), Quat::identity);
    // `second` is still alive and the pool was empty, so this copy was built straight from the
    // template.
    ExpectSettingsOf(*templ, *fresh, "fresh copy");
}
