// The tester script's checks and its view of the scene: expect-*, dump.
#include "app/CommandLine.h"
#include "app/TesterScript.h"
#include "app/TesterScriptView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/PointerActions.h"
#include "platform/ui/Selectable.h"
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

namespace {
// The text a tester sees on an object: its label, its field, or its caption.
bool ShownText(GameObject* g, std::string* out) {
    // The object's own label wins over its field, and a label further down is the last resort,
    // which is how a button is read by its caption.
    if (auto t = g->GetComponent<Text>()) return *out = t->text, true;
    if (auto f = g->GetComponent<InputField>()) return *out = f->text(), true;
    if (auto t = g->GetComponentInChildren<Text>(true)) return *out = t->text, true;
    return false;
}

// Two decimals per axis, such as `(1.00, -2.50, 30.00)`. snprintf cuts a longer result to fit the
// buffer.
std::string Point(Vector3 p) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return buf;
}

using Json = nlohmann::ordered_json;
} // namespace

// expect-active and expect-inactive.
bool TesterScript::ExpectActive(const Command& c) {
    // A missing object fails both verbs, so expect-inactive cannot pass on a mistyped path.
    GameObject* g = Object(c, 1);
    if (!g) return true;
    bool want = c.words[0] == "expect-active";
    if (g->activeInHierarchy() != want) Fail(c, want ? "it is inactive" : "it is active");
    return true;
}

// The match is exact, including case and spacing. Text containing double blanks has to be quoted
// in the script, because Parse joins loose words with single spaces.
bool TesterScript::ExpectText(const Command& c) {
    GameObject* g = Object(c, 1);
    if (!g) return true;
    std::string shown;
    if (!ShownText(g, &shown))
        Fail(c, "it shows no text");
    else if (shown != c.words[2])
        Fail(c, "it shows \"" + shown + "\"");
    return true;
}

// Looks in the stored values themselves, so a key that was never saved fails even where the game
// would read a default. The stored type decides how the expected word is compared.
bool TesterScript::ExpectPref(const Command& c) {
    const auto& all = PlayerPrefs::All();
    auto it = all.find(c.words[1]);
    if (it == all.end()) {
        Fail(c, "the key is not set");
        return true;
    }
    const std::string& want = c.words[2];
    std::string have;
    bool same = false;
    if (auto* i = std::get_if<int>(&it->second)) {
        have = std::to_string(*i);
        // Integers are compared as text: `7` matches a stored 7, `07` does not.
        same = have == want;
    } else if (auto* f = std::get_if<float>(&it->second)) {
        have = FormatFloat(*f);
        char* end = nullptr;
        float w = std::strtof(want.c_str(), &end);
        // Floats are compared as numbers, so `0.5` and `0.50` both match a stored 0.5. The word
        // must parse to its end, and an empty one is refused because it would otherwise read as 0.
        same = !want.empty() && end == want.c_str() + want.size() && w == *f;
    } else {
        have = std::get<std::string>(it->second);
        same = have == want;
    }
    if (!same) Fail(c, "it holds " + have);
    return true;
}

// expect-near PATH X Y Z RADIUS: the object's world position lies within
// RADIUS metres of the point.
bool TesterScript::ExpectNear(const Command& c) {
    double v[4];
    // Words 2 to 5 hold X, Y, Z and the radius, so `v[3]` is the radius.
    for (size_t i = 0; i < 4; ++i)
        if (!Number(c, i + 2, &v[i])) return true;
    GameObject* g = Object(c, 1);
    if (!g) return true;
    Vector3 want{float(v[0]), float(v[1]), float(v[2])}, at = g->transform().position();
    float off = glm::length(at - want);
    // The edge counts as near: an object at (3, 4, 0) is 5 from the origin and passes with radius
    // 5.
    if (off > float(v[3]))
        Fail(c, "it is at " + Point(at) + ", " + FormatFloat(off) + " m from " + Point(want));
    return true;
}

// dump PATH FILE: the subtree at PATH ("/": the whole scene) as JSON.
bool TesterScript::Dump(const Command& c) {
    Json out;
    if (c.words[1] == "/") {
        Scene* s = Engine::Get().activeScene();
        if (!s) {
            Fail(c, "no scene is loaded");
            return true;
        }
        Json roots = Json::array();
        for (const auto& r : s->roots()) roots.push_back(DescribeForTester(*r));
        // nlohmann turns a list of pairs that each start with a string into an object. The scene
        // form has only these two keys, while a path gives the object's own description at the top
        // level.
        out = {{"scene", s->name()}, {"children", roots}};
    } else {
        GameObject* g = Object(c, 1);
        if (!g) return true;
        out = DescribeForTester(*g);
    }
    std::ofstream f(c.words[2]);
    if (f) f << out.dump(1) << '\n';
    // A stream that failed to open is still in its failed state here, so this test reports that
    // case as well as a failed write.
    if (!f) Fail(c, "could not write " + c.words[2]);
    return true;
}
