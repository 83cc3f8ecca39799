#include "content/traffic/TrafficCars.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"
#include "traffic/PoliceLightEffect.h"
#include "traffic/PoliceSiren.h"
#include "traffic/PoliceSirenScript.h"
#include "traffic/PoliceSirenWithMaterial.h"
#include "traffic/PoliceStrobe.h"
#include <gtest/gtest.h>
#include <string>

namespace {
enum class Trend { Rise, Fall, Hold };

const char* Name(Trend t) {
    return t == Trend::Rise ? "rise" : t == Trend::Fall ? "fall" : "hold";
}

struct Row {
    double t;
    Trend red, blue;
};

MeshRenderer* Lamp(GameObject* parent, const std::string& name, MaterialPtr m) {
    auto* r = GameObject::Create(name, parent)->AddComponent<MeshRenderer>();
    r->mesh = Primitives::Box({0.2f, 0.1f, 0.2f});
    r->material = std::move(m);
    return r;
}

MaterialPtr Dark() {
    auto m = std::make_shared<Material>();
    m->color.a = 0.f;
    return m;
}

// A light bar with one red and one blue lamp under a strobing siren, stepped
// at 200 frames a second so every 1/20 s strobe slot spans ten frames.
template <class Siren> struct StrobeRig : TestEngine {
    Siren* siren = nullptr;
    Ref<MeshRenderer> red, blue;

    StrobeRig() {
        frameDelta = 0.005f;
        GameObject* bar = GameObject::Create("LightBar");
        red = Ref<MeshRenderer>(Lamp(bar, "Red", Dark()));
        blue = Ref<MeshRenderer>(Lamp(bar, "Blue", Dark()));
        siren = bar->AddComponent<Siren>();
        siren->redLights = {red};
        siren->blueLights = {blue};
        siren->SetSiren(true);
    }

    void RunUntil(double t) {
        while (Time::time < t) Step();
    }

    // Which way each group's alpha moves in the frame after game time t.
    std::pair<Trend, Trend> TrendsAt(double t) {
        RunUntil(t);
        float r0 = red->material->color.a, b0 = blue->material->color.a;
        Step();
        auto trend = [](float a0, float a1) {
            return a1 > a0 ? Trend::Rise : a1 < a0 ? Trend::Fall : Trend::Hold;
        };
        return {trend(r0, red->material->color.a), trend(b0, blue->material->color.a)};
    }

    void Check(const std::vector<Row>& rows) {
        for (const Row& row : rows) {
            auto [r, b] = TrendsAt(row.t);
            EXPECT_STREQ(Name(r), Name(row.red)) << "red at t=" << row.t;
            EXPECT_STREQ(Name(b), Name(row.blue)) << "blue at t=" << row.t;
        }
    }
};
} // namespace

TEST(PoliceStrobe, ClockSlotsAndSeconds) {
    struct Case {
        double t;
        bool even, lit;
    } cases[] = {
        {0.00, true, true},   {0.049, true, true},   {0.05, true, false},   {0.149, true, false},
        {0.15, true, true},   {1.95, false, true},   {2.00, true, false},   {2.10, true, true},
        {2.999, true, false}, {3.00, false, true},   {3.049, false, true},  {3.05, false, false},
        {4.05, true, true},   {100.57, true, false}, {101.55, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PoliceStrobe::EvenSecond(c.t), c.even) << "t=" << c.t;
        EXPECT_EQ(PoliceStrobe::SlotLit(c.t), c.lit) << "t=" << c.t;
    }
}

TEST(PoliceStrobe, FadeMovesOnlyAlphaAndClampsTheRate) {
    Color c{0.2f, 0.4f, 0.6f, 0.f};
    PoliceStrobe::FadeAlpha(c, 1.f, 50.f, 0.01f); // half way
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.g, 0.4f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    PoliceStrobe::FadeAlpha(c, 0.f, 50.f, 0.1f); // rate x dt past 1 lands on the target
    EXPECT_FLOAT_EQ(c.a, 0.f);
}

// Red strobes in even seconds, blue in odd ones; in a lit slot of an even
// second blue is left where it is.
TEST(PoliceSiren, RedInEvenSecondsBlueInOdd) {
    StrobeRig<PoliceSiren> rig;
    rig.Check({
        {2.125, Trend::Rise, Trend::Hold}, // slot 42: lit
        {2.175, Trend::Fall, Trend::Fall}, // slot 43: dark
        {2.225, Trend::Fall, Trend::Fall}, // slot 44: dark
        {2.275, Trend::Rise, Trend::Hold}, // slot 45: lit
        {3.025, Trend::Fall, Trend::Rise}, // slot 60: blue takes over
        {3.075, Trend::Fall, Trend::Fall},
        {3.175, Trend::Fall, Trend::Rise},
        {4.025, Trend::Fall, Trend::Fall}, // slot 80: dark
        {4.075, Trend::Rise, Trend::Hold}, // slot 81: red again
    });
    // Ten frames of a lit slot bring the lamp close to full brightness.
    rig.RunUntil(4.098);
    EXPECT_GT(rig.red->material->color.a, 0.9f);
}

// Blue strobes in every second; red joins it in even seconds.
TEST(PoliceSirenWithMaterial, BlueAlwaysRedJoinsInEvenSeconds) {
    StrobeRig<PoliceSirenWithMaterial> rig;
    rig.Check({
        {3.025, Trend::Fall, Trend::Rise}, // odd second: only blue
        {3.075, Trend::Fall, Trend::Fall},
        {3.175, Trend::Fall, Trend::Rise},
        {4.075, Trend::Rise, Trend::Rise}, // even second: both
        {4.125, Trend::Fall, Trend::Fall},
    });
    EXPECT_EQ(rig.siren->redMaterials.size(), 1u);
    EXPECT_EQ(rig.siren->redMaterials[0], rig.red->material);
}

TEST(PoliceSirenWithMaterial, OffFadesBothGroupsOutQuickly) {
    StrobeRig<PoliceSirenWithMaterial> rig;
    rig.RunUntil(4.098); // end of a lit slot of an even second: both bright
    ASSERT_GT(rig.red->material->color.a, 0.9f);
    ASSERT_GT(rig.blue->material->color.a, 0.9f);
    rig.siren->SetSiren(false);
    rig.RunUntil(4.2);
    EXPECT_LT(rig.red->material->color.a, 0.01f);
    EXPECT_LT(rig.blue->material->color.a, 0.01f);
}

// Copies of one car share the template's lamp material; each siren must fade
// its own copy, or one car's off state would darken every other car.
TEST(PoliceSirenWithMaterial, CopiesOfOneCarFadeTheirOwnMaterials) {
    TestEngine e;
    e.frameDelta = 0.005f;
    GameObject* templ = GameObject::Create("PoliceTemplate");
    templ->SetActive(false);
    auto* s = templ->AddComponent<PoliceSirenWithMaterial>();
    s->redLights = {Ref<MeshRenderer>(Lamp(templ, "Red", Dark()))};
    s->blueLights = {Ref<MeshRenderer>(Lamp(templ, "Blue", Dark()))};
    GameObject* on = GameObject::Instantiate(templ);
    GameObject* off = GameObject::Instantiate(templ);
    on->GetComponent<PoliceSirenWithMaterial>()->SetSiren(true);
    on->SetActive(true);
    off->SetActive(true);
    while (Time::time < 3.045) e.Step(); // inside a lit slot
    auto alpha = [](GameObject* car) {
        return car->GetComponent<PoliceSirenWithMaterial>()->blueMaterials.at(0)->color.a;
    };
    EXPECT_GT(alpha(on), 0.9f);
    EXPECT_EQ(alpha(off), 0.f);
    EXPECT_EQ(s->blueLights[0]->material->color.a, 0.f) << "the template's material is untouched";
}

// A pooled car keeps its own lamp materials from life to life, but each life
// starts them from the template's colours, with the siren off.
TEST(PoliceSirenWithMaterial, RecycledCarStartsItsOwnMaterialsAfresh) {
    TestEngine e;
    e.frameDelta = 0.005f;
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    GameObject* templ = GameObject::Create("PoliceTemplate", templates);
    auto* s = templ->AddComponent<PoliceSirenWithMaterial>();
    s->redLights = {Ref<MeshRenderer>(Lamp(templ, "Red", Dark()))};
    s->blueLights = {Ref<MeshRenderer>(Lamp(templ, "Blue", Dark()))};
    GameObject::Pool(templ, 1);
    auto siren = [](GameObject* car) { return car->GetComponent<PoliceSirenWithMaterial>(); };

    GameObject* car = GameObject::Instantiate(templ);
    siren(car)->SetSiren(true);
    while (Time::time < 3.045) e.Step(); // inside a lit slot
    const MaterialPtr first = siren(car)->blueMaterials.at(0);
    ASSERT_GT(first->color.a, 0.9f);
    GameObject::Destroy(car);
    e.Step();

    GameObject* again = GameObject::Instantiate(templ);
    ASSERT_EQ(again, car); // the same car, recycled
    EXPECT_EQ(siren(again)->sirenMode, PoliceSirenWithMaterial::SirenMode::Off);
    e.Step();
    const MaterialPtr second = siren(again)->blueMaterials.at(0);
    EXPECT_EQ(second, first) << "its own material, kept";
    EXPECT_EQ(siren(again)->blueLights.at(0)->material, second);
    EXPECT_EQ(second->color.a, 0.f) << "filled from the template again";
    EXPECT_EQ(s->blueLights[0]->material->color.a, 0.f) << "the template's material is untouched";
}

namespace {
// Real-time lights with a lens flare per group, stepped at 60 frames a second.
struct FlashRig : TestEngine {
    PoliceSirenScript* siren = nullptr;
    Ref<Light> red, blue;
    Ref<LensFlare> redFlare, blueFlare;

    FlashRig() {
        GameObject* bar = GameObject::Create("LightBar");
        red = Ref<Light>(GameObject::Create("RedLight", bar)->AddComponent<Light>());
        blue = Ref<Light>(GameObject::Create("BlueLight", bar)->AddComponent<Light>());
        redFlare = Ref<LensFlare>(red->gameObject()->AddComponent<LensFlare>());
        blueFlare = Ref<LensFlare>(blue->gameObject()->AddComponent<LensFlare>());
        siren = bar->AddComponent<PoliceSirenScript>();
        siren->redLights = {red};
        siren->blueLights = {blue};
        siren->redFlares = {redFlare};
        siren->blueFlares = {blueFlare};
    }

    void RunUntil(double t) {
        while (Time::time < t) Step();
    }

    // "blue", "red", "off" or "both", checking each flare follows its light.
    std::string Lit() {
        EXPECT_EQ(red->enabled(), redFlare->enabled());
        EXPECT_EQ(blue->enabled(), blueFlare->enabled());
        if (red->enabled() && blue->enabled()) return "both";
        return red->enabled() ? "red" : blue->enabled() ? "blue" : "off";
    }

    void Expect(const std::vector<std::pair<double, const char*>>& rows) {
        for (auto& [t, lit] : rows) {
            RunUntil(t);
            EXPECT_EQ(Lit(), lit) << "t=" << t;
        }
    }
};
} // namespace

TEST(PoliceSirenScript, FlashesBlueThenRedEveryFlashDuration) {
    FlashRig rig;
    rig.Step();
    EXPECT_EQ(PoliceSirenScript::Instance.get(), rig.siren);
    rig.Expect({{0.25, "blue"}, {0.75, "red"}, {1.25, "blue"}, {1.75, "red"}, {2.25, "blue"}});
}

TEST(PoliceSirenScript, FlashDurationIsConfigured) {
    FlashRig rig;
    rig.siren->flashDuration = 0.2f;
    rig.Expect({{0.1, "blue"}, {0.3, "red"}, {0.5, "blue"}, {0.7, "red"}});
}

TEST(PoliceSirenScript, OffThenOnRestartsWithBlue) {
    FlashRig rig;
    rig.Expect({{0.75, "red"}});
    rig.siren->TurnSirenOff();
    EXPECT_EQ(rig.Lit(), "off");
    rig.Expect({{1.2, "off"}, {2.6, "off"}}); // the frame tick does not bring it back
    rig.siren->ToggleSiren(true);
    EXPECT_EQ(rig.Lit(), "blue") << "the first step runs at once";
    rig.Expect({{2.85, "blue"}, {3.35, "red"}, {3.85, "blue"}});
}

// Writing IsON directly (as a scene event may) is picked up by the frame tick.
TEST(PoliceSirenScript, FrameTickFollowsIsON) {
    FlashRig rig;
    rig.Expect({{0.75, "red"}});
    rig.siren->IsON = false;
    rig.Expect({{0.8, "off"}, {1.6, "off"}});
    rig.siren->IsON = true;
    rig.Step();
    EXPECT_EQ(rig.Lit(), "blue");
}

TEST(PoliceSirenScript, StoppingTheFlashKeepsTheLastStepForGood) {
    FlashRig rig;
    rig.Expect({{0.6, "red"}});
    rig.siren->isFlashing = false; // the routine ends at its next loop top
    rig.Expect({{1.2, "red"}, {3.0, "red"}, {5.0, "red"}});
    rig.siren->isFlashing = true; // still held: nothing restarts it
    rig.Expect({{6.0, "red"}});
}

TEST(PoliceSirenScript, StartsDarkWhenConfiguredOff) {
    FlashRig rig;
    rig.siren->IsON = false;
    rig.Step();
    rig.Expect({{1.0, "both"}}); // left as the scene configured them
    rig.siren->TurnSirenOn();
    rig.Expect({{1.2, "blue"}, {1.7, "red"}});
}

namespace {
struct BlinkRig : TestEngine {
    PoliceLightEffect* effect = nullptr;
    GameObject *one = nullptr, *two = nullptr;

    explicit BlinkRig(bool police) {
        GameObject* car = GameObject::Create("Car");
        one = GameObject::Create("Light1", car);
        two = GameObject::Create("Light2", car);
        effect = car->AddComponent<PoliceLightEffect>();
        effect->Light1 = Ref<GameObject>(one);
        effect->Light2 = Ref<GameObject>(two);
        effect->CheckPolice = police;
        Time::timeScale = 0.f; // paused: the blink runs on real time
    }
    ~BlinkRig() { Time::timeScale = 1.f; }

    void Expect(const std::vector<std::tuple<double, bool, bool>>& rows) {
        for (auto& [t, a, b] : rows) {
            while (Time::unscaledTime < t) Step();
            EXPECT_EQ(one->activeSelf(), a) << "Light1 at real t=" << t;
            EXPECT_EQ(two->activeSelf(), b) << "Light2 at real t=" << t;
        }
        EXPECT_EQ(Time::time, 0.0);
    }
};
} // namespace

TEST(PoliceLightEffect, PolicePatternAlternatesEverySecondWhilePaused) {
    BlinkRig rig(true);
    rig.Expect({{0.5, true, false},
                {1.5, false, true},
                {2.5, true, false},
                {3.5, false, true},
                {4.5, true, false}});
    EXPECT_EQ(PoliceLightEffect::instance.get(), rig.effect);
}

TEST(PoliceLightEffect, WarningPatternBlinksBothTogether) {
    BlinkRig rig(false);
    rig.Expect({{0.5, true, true}, {1.5, false, false}, {2.5, true, true}, {3.5, false, false}});
}

TEST(PoliceLightEffect, OnLightDisableLeavesBothDarkForGood) {
    BlinkRig rig(true);
    rig.Expect({{0.5, true, false}});
    rig.effect->OnLightDisable();
    rig.Expect(
        {{0.6, false, false}, {1.5, false, false}, {2.5, false, false}, {4.5, false, false}});
}

// The police car template's light bar, copied the way the spawner copies it:
// the copy's components drive the copy's own lamps and lights.
TEST(PoliceCarTemplate, CopiedCarStrobesItsOwnLightBar) {
    TestEngine e;
    e.frameDelta = 0.005f;
    GameObject* templates = GameObject::Create("Templates");
    templates->SetActive(false);
    Ref<GameObject> police;
    for (const auto& t : BuildTrafficCars(templates))
        if (t->name == "Police") police = t;
    ASSERT_TRUE(police);
    GameObject* car = GameObject::Instantiate(police.get());
    car->SetActive(true);
    GameObject* bar = car->FindChild("Body/LightBar");
    ASSERT_NE(bar, nullptr);
    auto strobe = bar->GetComponent<PoliceSirenWithMaterial>();
    auto flash = bar->GetComponent<PoliceSirenScript>();
    ASSERT_TRUE(strobe && flash);
    ASSERT_EQ(strobe->blueLights.size(), 2u);
    auto root = [](const Component& c) {
        Transform* t = &c.transform();
        while (t->parent()) t = t->parent();
        return t;
    };
    for (const auto& r : strobe->blueLights) EXPECT_EQ(root(*r), &car->transform());
    while (Time::time < 4.098) e.Step(); // end of a lit slot of an even second
    for (const auto& r : strobe->redLights) EXPECT_GT(r->material->color.a, 0.9f);
    for (const auto& r : strobe->blueLights) EXPECT_GT(r->material->color.a, 0.9f);
    auto red = flash->redLights.at(0), blue = flash->blueLights.at(0);
    EXPECT_EQ(root(*red), &car->transform());
    EXPECT_NE(red->enabled(), blue->enabled()) << "the point lights flash in turn";
    auto templLamp = police->FindChild("Body/LightBar/RedLamp_0")->GetComponent<MeshRenderer>();
    EXPECT_EQ(templLamp->material->color.a, 0.f) << "the template's lamps stay dark";
}
