#include "content/Layers.h"
#include "content/setpieces/AnimatedPieces.h"
#include "content/setpieces/BrokenDownTruck.h"
#include "content/setpieces/PopupProps.h"
#include "content/setpieces/SeeThrough.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "platform/vehicle/VehicleController.h"
#include "player/ObjectOnTrigger.h"
#include "player/PopupItems.h"
#include "player/SeeThroughMaterial.h"
#include <gtest/gtest.h>

namespace {
// A piece of scenery with its own look, marked see-through.
GameObject* Scenery(PhysicsScene& s, const std::string& name, Vector3 at, MaterialPtr look) {
    GameObject* g = s.Box(name, at, {2, 2, 2});
    g->layer = Layers::Building;
    auto* r = g->AddComponent<MeshRenderer>();
    r->material = std::move(look);
    SeeThrough::Mark(g);
    return g;
}

MaterialPtr Look(const char* name) {
    auto m = std::make_shared<Material>();
    m->name = name;
    return m;
}

MaterialPtr Shown(GameObject* g) {
    return g->GetComponent<MeshRenderer>()->material;
}
} // namespace

// The camera's volume sweeps along +X over two overlapping pieces: each turns
// see-through on entry and gets its own look back on its own exit.
TEST(SetPieces, OverlappedSeeThroughPiecesEachRestoreTheirOwnMaterial) {
    PhysicsScene s;
    SeeThrough::SetLayerPairs();
    MaterialPtr brick = Look("Brick"), leaves = Look("Leaves");
    GameObject* a = Scenery(s, "A", {0, 0, 0}, brick);
    GameObject* b = Scenery(s, "B", {3, 0, 0}, leaves);
    GameObject* lens = GameObject::Create("Lens");
    lens->transform().SetLocalPosition({1.5f, 0, -5});
    SeeThrough::CameraVolume(lens, 10.f, {4.f, 1.f}); // x 1.5 +- 2: over both
    s.FixedSteps(2);
    EXPECT_EQ(Shown(a), SeeThroughMaterial());
    EXPECT_EQ(Shown(b), SeeThroughMaterial());

    lens->transform().SetLocalPosition({4.5f, 0, -5}); // x 2.5 .. 6.5: B only
    s.FixedSteps(2);
    EXPECT_EQ(Shown(a), brick);
    EXPECT_EQ(Shown(b), SeeThroughMaterial());

    lens->transform().SetLocalPosition({12.f, 0, -5});
    s.FixedSteps(2);
    EXPECT_EQ(Shown(a), brick);
    EXPECT_EQ(Shown(b), leaves);
    Physics::ResetSettings();
}

// A heavy ball tagged as the player's bus rolls into a crate: one burst above
// the contact for 2 s; a second hit in that time shows nothing more.
TEST(SetPieces, PropBurstsOncePerTwoSeconds) {
    PhysicsScene s;
    GameObject* props = GameObject::Create("Props");
    GameObject* crate = PopupProps::Build(PopupProps::Kind::Crate, props, {0, 0, 0}, 0);
    GameObject* floor = s.Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    (void)floor;
    auto items = crate->GetComponent<PopupItems>();
    ASSERT_EQ(items->HitParticle.size(), 1u);
    GameObject* burst = items->HitParticle[0].get();
    GameObject* bus = s.Ball("Bus", {-4, 0.6f, 0}, 0.6f, 5000.f);
    bus->tag = "Player";
    bus->GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    ASSERT_TRUE([&] {
        for (int i = 0; i < 120 && !burst->activeSelf(); ++i) s.FixedSteps(1);
        return burst->activeSelf();
    }());
    EXPECT_FALSE(items->CanCollid);
    Vector3 shownAt = burst->transform().position();
    EXPECT_NEAR(shownAt.y, crate->transform().position().y + items->yOffset, 0.3f);

    // Hit again half a second later, somewhere else: nothing moves or restarts.
    s.RunFor(0.5f);
    Collision again;
    again.gameObject = bus;
    again.contacts.push_back({{3, 0.5f, 3}});
    items->OnCollisionEnter(again);
    EXPECT_EQ(burst->transform().position(), shownAt);
    s.RunFor(1.45f);
    EXPECT_TRUE(burst->activeSelf());
    s.RunFor(0.1f); // 2 s after the first hit
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_TRUE(items->CanCollid);

    // Something that is not the bus never bursts it.
    Collision car = again;
    car.gameObject = s.Box("Car", {9, 0, 9}, {1, 1, 1});
    items->OnCollisionEnter(car);
    EXPECT_FALSE(burst->activeSelf());
}

// A traffic car drives through the barrier's zone: nothing; the bus does.
TEST(SetPieces, OnlyThePlayerBusStartsARotator) {
    PhysicsScene s;
    GameObject* barrier = AnimatedPieces::Barrier(nullptr, {0, 0, 0}, 0, 8.f);
    auto arm = barrier->FindChild("Arm")->GetComponent<Animator>();
    ASSERT_FALSE(arm->enabled());
    auto drive = [&](const char* name, const char* tag, int layer) {
        GameObject* car = s.Box(name, {0, 1, -30}, {2, 1.5f, 4});
        car->tag = tag;
        car->layer = layer;
        car->AddComponent<Rigidbody>()->isKinematic = true;
        for (int i = 0; i < 40; ++i) {
            car->transform().SetLocalPosition(car->transform().localPosition() +
                                              Vector3(0, 0, 0.5f));
            s.FixedSteps(1);
        }
        return car;
    };
    drive("TrafficCar", "TrafficVehicle", Layers::Traffic);
    EXPECT_FALSE(arm->enabled());
    drive("Bus", "Player", Layers::Player);
    EXPECT_TRUE(arm->enabled());
    s.RunFor(3.f); // the arm swings up and stays up
    EXPECT_NEAR(arm->transform().localEulerAngles().z, 80.f, 0.5f);
}

TEST(SetPieces, BrokenDownTruckFlashesItsHazardLights) {
    PhysicsScene s;
    GameObject* truck = BuildBrokenDownTruck(nullptr, {0, 0, 0}, 0);
    s.Step();
    auto drive = truck->GetComponent<VehicleController>();
    EXPECT_EQ(drive->indicatorState, IndicatorState::All);
    int bothOn = 0, bothOff = 0;
    for (int i = 0; i < 84; ++i) { // two cycles of 0.7 s
        s.Step();
        bool l = drive->leftIndicatorLights->activeSelf(),
             r = drive->rightIndicatorLights->activeSelf();
        EXPECT_EQ(l, r);
        bothOn += l, bothOff += !l;
    }
    EXPECT_GT(bothOn, 30);
    EXPECT_GT(bothOff, 30);
}
