/*
 * Checks that the props with a Rigidbody stay within 2 cm of their start for 30 s, then drives the
 * bus into the fence and expects it to move over half a metre.
 */
#include "gameplay/CityLevelFixture.h"
#include "gameplay/GameplayScript.h"
#include "platform/physics/Rigidbody.h"
#include <gtest/gtest.h>

// The City's roadside props stand where they were put, untouched, for the
// length of a run; the bus driven into the fence row knocks it about.
TEST(CityProps, RestOnTheGroundUntilTheBusHitsThem) {
    Harness h = CityLevel(1);
    GameObject* pieces = h.find("Environment/SetPieces");
    ASSERT_TRUE(pieces);
    struct Prop {
        Ref<GameObject> object;
        Vector3 at;
    };
    std::vector<Prop> props;
    for (int i = 0; i < pieces->childCount(); ++i)
        if (GameObject* g = pieces->GetChild(i); g->GetComponent<Rigidbody>())
            props.push_back({Ref<GameObject>(g), g->transform().position()});
    ASSERT_GE(props.size(), 6u);
    h.RunFor(30.f);
    for (const Prop& p : props) {
        ASSERT_TRUE(p.object);
        EXPECT_LT(Vec3::Distance(p.object->transform().position(), p.at), 0.02f)
            << p.object->name << " at " << p.at.x << ", " << p.at.z;
    }

    GameObject* fence = h.find("Environment/SetPieces/Fence");
    ASSERT_TRUE(fence);
    const Vector3 at = fence->transform().position();
    auto gs = GameplayScript::instance;
    Transform& bus = gs->Player->transform();
    // Starts 20 m short of the fence on z, facing +z. At 10 m/s, 180 frames of 1/60 s cover up to
    // 30 m, enough to run through it.
    bus.SetPosition(at + Vector3(0, 0.6f, -20));
    bus.SetRotation(Quat::identity);
    for (int i = 0; i < 180; ++i) {
        // Set again before every frame, so neither drag nor the impact ends the push early.
        gs->PlayerBody()->SetVelocity({0, 0, 10});
        h.Step();
    }
    EXPECT_GT(Vec3::Distance(fence->transform().position(), at), 0.5f);
}
