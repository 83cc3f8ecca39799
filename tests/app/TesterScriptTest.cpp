/*
 * Most of these tests write a script as text, let it tick inside a running menu and check how it
 * ends, what it dumped to a file or what its touches did. A helper couples the script to the
 * game's input step, so commands act at the point in the frame where real input would arrive. The
 * grammar test needs no game and only parses.
 */
#include "app/TesterScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "support/Harness.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <unistd.h>

// The tester's script in the running game: its grammar, its view of the scene
// and its fingers.

namespace {
const std::string P = "MainMenu/Canvas/";

// The menu with `text` as a script ticking at each frame's input step.
struct Scripted {
    Harness h = Harness::InScene("MainMenu");
    // Declared after the harness, so the script is destroyed first, while the game still exists.
    TesterScript script;
    explicit Scripted(const std::string& text) {
        std::string error;
        EXPECT_TRUE(script.Parse(text, &error)) << error;
        // The callback holds this object's address, so a Scripted must stay where it was built and
        // not be copied or moved. Nothing ticks until the harness steps, which leaves a test time
        // to add objects before the first command.
        h.engine().onPollInput.push_back([this] { script.Tick(); });
    }
    TesterScript::Status Run(float seconds) {
        // Stops early once the script passes or fails. If the seconds run out first, the status is
        // still Running, which matches neither Passed nor Failed and so fails the caller's check.
        h.RunUntil([&] { return script.status() != TesterScript::Status::Running; }, seconds);
        return script.status();
    }
};

// A widget's centre in screenshot pixels (from the top-left corner).
Vector2 ScreenCentre(Harness& h, const std::string& path) {
    for (const UiNode& n : UiLayout::Build(h.scene(), {1920, 1080}))
        if (n.object == h.find(path)) {
            Vector2 c = n.toScreen.Apply(n.rect.centre());
            // The layout counts y from the bottom and the script from the top: a centre at y 100
            // becomes 980.
            return {c.x, 1080.f - c.y};
        }
    ADD_FAILURE() << "no widget " << path;
    return {};
}

// Named by this process: other test runs on the machine write theirs too.
std::string Temp(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("busgame_" + std::to_string(getpid()) + "_" + name))
        .string();
}
} // namespace

TEST(TesterScript, GrammarCommentsQuotesAndErrors) {
    struct Case {
        std::string text;
        std::string error; // empty: parses
    };
    for (const Case& c : {
             // A quote inside a comment must not open a quoted argument, and further down a #
             // inside quotes must not begin a comment.
             Case{"# \"Play\" opens the garage, \"Back\" closes it\n", ""},
             {"   # indented comment\nwait 0.1 # a trailing comment\n", ""},
             {"expect-text " + P + "X \"a # b\"\n", ""},
             {"expect-text " + P + "X two words\n", ""},
             {"touch 0 down 10 20\ntouch 0 up 10 20\nwheel -3\n", ""},
             {"dump / out.json\nexpect-near MainMenu 0 0 0 1\n", ""},
             {"wait 1\nbogus x\n", "script line 2: unknown command 'bogus'"},
             {"expect-near MainMenu 0 0 0\n", "script line 1: expect-near takes 5 argument(s)"},
             {"tap \"open\n", "script line 1: unclosed quote"},
         }) {
        TesterScript s;
        std::string error;
        EXPECT_EQ(s.Parse(c.text, &error), c.error.empty()) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(TesterScript, DumpShowsTheSubtreeAndExpectNearItsPositions) {
    const std::string file = Temp("dump_play.json"), scene = Temp("dump_scene.json");
    {
        // The block ends this game before the later ones start; its two files outlive it and are
        // read below.
        Scripted s("dump " + P + "MainmenuPanel " + file + "\ndump / " + scene + "\n");
        ASSERT_EQ(s.Run(1.f), TesterScript::Status::Passed) << s.script.failure();
    }

    nlohmann::json panel = nlohmann::json::parse(std::ifstream(file));
    EXPECT_EQ(panel["name"], "MainmenuPanel");
    // The scene's name, which leads the path given to the command, is not part of the dumped path.
    EXPECT_EQ(panel["path"], "Canvas/MainmenuPanel"); // from the scene root
    EXPECT_EQ(panel["active"], true);
    EXPECT_EQ(panel["tag"], "Untagged");
    EXPECT_TRUE(panel["layer"].is_number_integer());
    EXPECT_EQ(panel["position"].size(), 3u);
    EXPECT_EQ(panel["rotation"].size(), 3u);
    bool sawPlay = false;
    for (const auto& child : panel["children"])
        if (child["name"] == "Play") {
            sawPlay = true;
            bool button = false;
            // One enabled Button anywhere in the list is enough, whatever the order of the
            // components.
            for (const auto& c : child["components"])
                button |= c["type"] == "Button" && c["enabled"] == true;
            EXPECT_TRUE(button) << child.dump();
        }
    EXPECT_TRUE(sawPlay);

    nlohmann::json whole = nlohmann::json::parse(std::ifstream(scene));
    EXPECT_EQ(whole["scene"], "MainMenu");
    ASSERT_FALSE(whole["children"].empty());
    // A root has no parent to put before it, so its path is just its name.
    EXPECT_EQ(whole["children"][0]["path"], whole["children"][0]["name"]);

    // expect-near reads the same world positions.
    const auto& p = panel["position"];
    // Only x is shifted, so dx is the whole distance: 0.5 lies within the radius of 1, and 3 lies
    // outside it. Each call loads the menu anew, so the panel has to stand where the dump saw it.
    auto near = [&](float dx, float radius) {
        Scripted t("expect-near " + P + "MainmenuPanel " + std::to_string(p[0].get<float>() + dx) +
                   " " + std::to_string(p[1].get<float>()) + " " +
                   std::to_string(p[2].get<float>()) + " " + std::to_string(radius) + "\n");
        return t.Run(0.5f);
    };
    EXPECT_EQ(near(0.5f, 1.f), TesterScript::Status::Passed);
    EXPECT_EQ(near(3.f, 1.f), TesterScript::Status::Failed);
    std::filesystem::remove(file);
    std::filesystem::remove(scene);
}

// Per component the dump writes what a player perceives of it.
TEST(TesterScript, DumpShowsWhatAPlayerPerceivesOfEachComponent) {
    const std::string file = Temp("dump_perceived.json");
    {
        Scripted s("wait 0.05\ndump " + P + "Probe " + file + "\n");
        // The path prefix ends in a slash, which is cut off to name the Canvas itself.
        GameObject* probe = GameObject::Create("Probe", s.h.find(P.substr(0, P.size() - 1)));
        auto clip = std::make_shared<AudioClip>();
        clip->name = "Chime";
        // Silent, but long enough to be still playing when the dump is written.
        clip->samples.assign(44100 * 4, 0.f);
        auto* sound = probe->AddComponent<AudioSource>();
        sound->clip = clip;
        sound->volume = 0.4f;
        sound->pitch = 1.25f;
        sound->Play();
        auto glass = std::make_shared<Material>();
        glass->name = "Glass";
        // The four alphas differ (0.25 here, then 0.5, 0.125 and 0.375), so a value taken from the
        // wrong component shows up.
        glass->color.a = 0.25f;
        glass->transparent = true;
        probe->AddComponent<MeshRenderer>()->material = glass;
        auto* image = probe->AddComponent<Image>();
        image->color.a = 0.5f;
        image->SetFillAmount(0.75f);
        probe->AddComponent<Text>()->color.a = 0.125f;
        probe->AddComponent<CanvasGroup>()->alpha = 0.375f;
        auto* animator = probe->AddComponent<Animator>();
        animator->SetInteger("NearToPlayer", 1);
        animator->SetTrigger("Wave");
        // Switched off last: the dump must report that and still list both parameters, with the
        // trigger still set.
        animator->SetEnabled(false);
        probe->AddComponent<Light>()->intensity = 2.5f;
        probe->AddComponent<Camera>()->fieldOfView = 42.f;
        ASSERT_EQ(s.Run(1.f), TesterScript::Status::Passed) << s.script.failure();
    }
    nlohmann::json dumped = nlohmann::json::parse(std::ifstream(file));
    std::map<std::string, nlohmann::json> byType;
    // Keyed by type, so the order in the file does not matter. A second component of the same type
    // would replace the first.
    for (const auto& c : dumped["components"]) byType[c["type"]] = c;
    using nlohmann::json;
    struct Case {
        std::string type;
        json want; // the fields it must show, with their values
    };
    for (const Case& c : {
             Case{"AudioSource",
                  {{"clip", "Chime"}, {"playing", true}, {"volume", 0.4f}, {"pitch", 1.25f}}},
             {"MeshRenderer", {{"material", "Glass"}, {"alpha", 0.25f}, {"seeThrough", true}}},
             {"Image", {{"alpha", 0.5f}, {"fillAmount", 0.75f}}},
             {"Text", {{"alpha", 0.125f}}},
             {"CanvasGroup", {{"alpha", 0.375f}}},
             {"Animator",
              {{"enabled", false}, {"parameters", {{"NearToPlayer", 1}, {"Wave", true}}}}},
             {"Light", {{"intensity", 2.5f}}},
             {"Camera", {{"fieldOfView", 42.f}}},
         }) {
        // Has to stop the test here, because the lookup below would add an empty entry for a
        // missing type.
        ASSERT_TRUE(byType.count(c.type)) << c.type;
        const json& have = byType[c.type];
        // Every component is checked for being enabled; only the Animator's case overrides the
        // default of true. Fields that a case does not name may be there without failing it.
        EXPECT_EQ(have["enabled"], c.want.value("enabled", true)) << c.type;
        for (const auto& [key, value] : c.want.items())
            EXPECT_EQ(have[key], value) << c.type << "." << key;
    }
    std::filesystem::remove(file);
}

TEST(TesterScript, FingersReachTheWidgetsAndTheGameTogether) {
    Vector2 save;
    {
        // The script's text needs the button's position before its own game exists, so a first
        // game is opened just to measure it.
        Harness probe = Harness::InScene("MainMenu");
        probe.Step();
        save = ScreenCentre(probe, P + "ProfilePanel/Window/Save");
    }

    auto at = [](Vector2 v) {
        // Cut to whole pixels, which moves the point by less than one pixel.
        return std::to_string(int(v.x)) + " " + std::to_string(int(v.y)) + "\n";
    };
    {
        // Finger 3 goes down first and is lifted last, so the whole tap of finger 0 happens while
        // another finger is held. The wait between down and up leaves frames in which both count.
        Scripted s("wait 0.1\n"
                   "touch 3 down 100 100\n" // a second finger held elsewhere
                   "touch 0 down " +
                   at(save) + // and a tap on Save
                   "wait 0.05\n"
                   "touch 0 up " +
                   at(save) +
                   "touch 3 move 160 100\n"
                   "wheel 2\n"
                   "wait 0.05\n"
                   "touch 3 up 160 100\n");
        int most = 0;
        float wheel = 0;
        // Looks at every frame: the peak shows both fingers down at once, and the sum shows the
        // wheel step arriving once, since seeing it in two frames would give 4.
        s.h.engine().onPollInput.push_back([&] {
            most = std::max(most, Input::touchCount());
            wheel += Input::mouseScrollDelta().y;
        });
        ASSERT_EQ(s.Run(1.f), TesterScript::Status::Passed) << s.script.failure();
        EXPECT_EQ(most, 2);
        EXPECT_EQ(wheel, 2.f);
        // The panel does not have to close at once; it gets 2.5 s to do so.
        s.h.RunFor(2.5f);
        EXPECT_FALSE(s.h.active(P + "ProfilePanel")); // the tap saved the profile
    }

    // The helper expects its text to parse, so these must get past the grammar and fail only when
    // run: lifting a finger that is not down, putting one down twice, an unknown action and a
    // negative finger number.
    for (const char* bad : {"touch 1 up 5 5\n", "touch 1 down 5 5\ntouch 1 down 6 6\n",
                            "touch 1 press 5 5\n", "touch -1 down 5 5\n"}) {
        Scripted f(bad);
        EXPECT_EQ(f.Run(0.5f), TesterScript::Status::Failed) << bad;
    }
}
