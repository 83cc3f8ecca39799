/*
 * Turns a game object and everything below it into JSON for the tester script's dump.
 * DescribeForTester starts each component with its type and enabled state, and AddPerceived then
 * adds what can be seen or heard of it. The function calls itself for the children, so the output
 * nests as the scene does. Nothing in the scene is changed.
 */
#include "app/TesterScriptView.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
using Json = nlohmann::ordered_json;

Json Triple(Vector3 v) {
    return Json::array({v.x, v.y, v.z});
}

// What a player perceives of one component, added to its type and enabled
// state; nothing for components that show or sound nothing by themselves.
void AddPerceived(const Component& c, Json& out) {
    // The first matching cast wins and ends the chain, so a type derived from another one tested
    // here would have to come before it. A component that matches none keeps just its type and
    // enabled state.
    if (auto* a = dynamic_cast<const AudioSource*>(&c)) {
        out["clip"] = a->clip ? a->clip->name : "";
        out["playing"] = a->isPlaying();
        out["volume"] = a->volume;
        out["pitch"] = a->pitch;
    } else if (auto* r = dynamic_cast<const MeshRenderer*>(&c)) {
        out["material"] = r->material ? r->material->name : "";
        // A renderer without a material reports an empty name, alpha 1 and not see-through, so the
        // keys are present either way.
        out["alpha"] = r->material ? r->material->color.a : 1.f;
        out["seeThrough"] = r->material && r->material->transparent;
    } else if (auto* i = dynamic_cast<const Image*>(&c)) {
        out["alpha"] = i->color.a;
        out["fillAmount"] = i->fillAmount();
    } else if (auto* t = dynamic_cast<const Text*>(&c)) {
        out["alpha"] = t->color.a;
    } else if (auto* g = dynamic_cast<const CanvasGroup*>(&c)) {
        out["alpha"] = g->alpha;
    } else if (auto* an = dynamic_cast<const Animator*>(&c)) {
        Json params = Json::object();
        for (const auto& [name, value] : an->parameters()) params[name] = value;
        // Triggers share one object with the parameters; one with the same name as a parameter
        // would replace its value.
        for (const auto& [name, set] : an->triggers()) params[name] = set;
        out["parameters"] = params;
    } else if (auto* l = dynamic_cast<const Light*>(&c)) {
        out["intensity"] = l->intensity;
    } else if (auto* cam = dynamic_cast<const Camera*>(&c)) {
        out["fieldOfView"] = cam->fieldOfView;
    }
}
} // namespace

Json DescribeForTester(const GameObject& g) {
    Json components = Json::array();
    for (const auto& c : g.components()) {
        Json one = {{"type", c->TypeName()}, {"enabled", c->enabled()}};
        AddPerceived(*c, one);
        components.push_back(std::move(one));
    }
    Json children = Json::array();
    // Children are visited whatever their active state, so hidden parts of the tree are described
    // too, and `active` tells them apart.
    for (int i = 0; i < g.childCount(); ++i) children.push_back(DescribeForTester(*g.GetChild(i)));
    return {{"name", g.name},
            {"path", g.Path()},
            {"active", g.activeInHierarchy()},
            {"tag", g.tag},
            {"layer", g.layer},
            {"position", Triple(g.transform().position())},
            {"rotation", Triple(g.transform().eulerAngles())},
            {"components", components},
            {"children", children}};
}
