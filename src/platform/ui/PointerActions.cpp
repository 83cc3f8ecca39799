/*
 * Plays finger gestures on a widget by firing its components' events directly. A gesture tries the
 * kinds of component it supports in a fixed order and acts on the first one found, so a Button
 * takes a tap ahead of an EventTrigger on the same object. Press and Release work as a pair
 * through the button's pressed flag: Press sets it, and Release clicks only if it was set.
 */
#include "platform/ui/PointerActions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Selectable.h"

namespace {
std::string Unusable(GameObject* g) {
    if (!g) return "no such object";
    if (!g->activeInHierarchy()) return "'" + g->Path() + "' is not active";
    return "";
}
} // namespace

GameObject* PointerActions::FindPath(std::string_view path) {
    Scene* s = Engine::Get().activeScene();
    return s ? s->FindPath(path) : nullptr;
}

std::string PointerActions::Tap(GameObject* g) {
    if (auto why = Unusable(g); !why.empty()) return why;
    if (auto b = g->GetComponent<Button>()) {
        if (!b->IsInteractable()) return "'" + g->Path() + "' is not interactable";
        b->onPointerDown.Invoke();
        b->onPointerUp.Invoke();
        // Click tests IsInteractable again, so a button disabled by its own down or up handler is
        // not clicked, yet the tap still reports success.
        b->Click();
        return "";
    }
    if (auto t = g->GetComponent<EventTrigger>()) {
        t->onPointerDown.Invoke();
        t->onPointerUp.Invoke();
        return "";
    }
    if (auto f = g->GetComponent<InputField>()) {
        f->focused = true;
        return "";
    }
    return "'" + g->Path() + "' has nothing to tap";
}

std::string PointerActions::Press(GameObject* g) {
    if (auto why = Unusable(g); !why.empty()) return why;
    if (auto b = g->GetComponent<Button>()) {
        if (!b->IsInteractable()) return "'" + g->Path() + "' is not interactable";
        b->pressed = true;
        b->onPointerDown.Invoke();
        return "";
    }
    if (auto t = g->GetComponent<EventTrigger>()) {
        t->onPointerDown.Invoke();
        return "";
    }
    return "'" + g->Path() + "' has nothing to press";
}

std::string PointerActions::Release(GameObject* g) {
    // Only null is refused here: a button hidden or disabled while held must still lose its
    // pressed flag and send its up event.
    if (!g) return "no such object";
    if (auto b = g->GetComponent<Button>()) {
        bool wasPressed = b->pressed;
        b->pressed = false;
        b->onPointerUp.Invoke();
        // A press that ends on the button is a click, as on a screen.
        if (wasPressed && b->IsInteractable()) b->Click();
        return "";
    }
    if (auto t = g->GetComponent<EventTrigger>()) {
        t->onPointerUp.Invoke();
        return "";
    }
    return "'" + g->Path() + "' has nothing to release";
}

std::string PointerActions::Drag(GameObject* g, float dx, float dy) {
    if (auto why = Unusable(g); !why.empty()) return why;
    if (auto t = g->GetComponent<EventTrigger>()) {
        t->onPointerDown.Invoke();
        t->onDrag.Invoke(dx, dy);
        t->onEndDrag.Invoke();
        t->onPointerUp.Invoke();
        return "";
    }
    if (auto s = g->GetComponent<Slider>()) {
        if (!s->IsInteractable()) return "'" + g->Path() + "' is not interactable";
        auto rt = g->GetComponent<RectTransform>();
        // A stretched rectangle can have a zero or negative sizeDelta.x, so 100 stands in as the
        // divisor. With a width of 200, a dx of 50 moves the slider by a quarter of its range; dy
        // plays no part.
        float width = rt && rt->sizeDelta.x > 0 ? rt->sizeDelta.x : 100.f;
        s->SetNormalizedValue(s->normalizedValue() + dx / width);
        return "";
    }
    return "'" + g->Path() + "' has nothing to drag";
}
