/*
 * Turns the frame's touches and keys into widget calls. Process lays out the scene once, then
 * sends touches to the overlay or through Press, Move and Release, and gives the keys to the
 * focused field last. A pointer is kept per finger and remembers the widget it pressed, so later
 * movement and the lift go to that widget wherever the finger has gone. At most one input field is
 * focused at a time, and Focus is where editing begins and ends.
 */
#include "platform/ui/UiEventSystem.h"
#include "platform/input/Input.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextShaper.h"

namespace UiHit {
// Walks the nodes backwards, since those drawn later lie on top. A node needs an enabled graphic
// that is a raycast target; otherwise the touch falls through to what lies below.
GameObject* Topmost(const std::vector<UiNode>& nodes, Vector2 p) {
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->blocksRaycasts) continue;
        bool target = false;
        for (auto& c : it->object->components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget)
                target = true;
        if (target && it->Hit(p)) return it->object;
    }
    return nullptr;
}

// The graphic hit is often a child, such as the label in a button, so the search climbs to the
// nearest ancestor that reacts. The canvas itself is still tested before the climb stops there.
GameObject* Handler(GameObject* hit) {
    for (GameObject* g = hit; g; g = g->parent()) {
        if (g->GetComponent<Button>() || g->GetComponent<Slider>() ||
            g->GetComponent<InputField>() || g->GetComponent<EventTrigger>())
            return g;
        if (g->GetComponent<Canvas>()) break;
    }
    return nullptr;
}
} // namespace UiHit

namespace {
const UiNode* NodeOf(const std::vector<UiNode>& nodes, const GameObject* g) {
    for (const UiNode& n : nodes)
        if (n.object == g) return &n;
    return nullptr;
}

void DragSlider(Slider& s, const UiNode* n, Vector2 pos) {
    if (!n || !s.IsInteractable()) return;
    // Undoing the node's transform makes the fraction right for a scaled or rotated slider. With x
    // = 100 and a width of 200, a local x of 150 gives 0.25; the minimum size of 1 avoids dividing
    // by zero.
    Vector2 local = n->toScreen.Inverse(pos);
    float t = s.direction == Slider::Direction::BottomToTop
                  ? (local.y - n->rect.y) / std::max(n->rect.h, 1.f)
                  : (local.x - n->rect.x) / std::max(n->rect.w, 1.f);
    s.SetNormalizedValue(Mathf::Clamp01(t));
}

constexpr float kDragThreshold = 5.f; // pixels before a press becomes a drag
} // namespace

bool UiEventSystem::wantsTextInput() const {
    return focused_ && focused_->focused && focused_->IsInteractable();
}

void UiEventSystem::Focus(InputField* field) {
    // Pressing the field that is already focused must not end its edit.
    if (focused_.get() == field) return;
    if (InputField* old = focused_.get()) {
        old->focused = false;
        old->EndEdit();
    }
    focused_ = field;
    if (field) field->focused = true;
}

void UiEventSystem::Press(int finger, Vector2 pos, const std::vector<UiNode>& nodes) {
    Pointer p;
    p.start = pos;
    GameObject* h = UiHit::Handler(UiHit::Topmost(nodes, pos));
    p.handler = h;
    InputField* field = h ? h->GetComponent<InputField>().get() : nullptr;
    // Runs even when nothing was hit, so a press outside the field ends its edit.
    Focus(field && field->IsInteractable() ? field : nullptr);
    if (h) {
        if (auto b = h->GetComponent<Button>(); b && b->IsInteractable()) {
            b->pressed = true;
            b->onPointerDown.Invoke();
        }
        if (auto s = h->GetComponent<Slider>()) DragSlider(*s, NodeOf(nodes, h), pos);
        if (auto t = h->GetComponent<EventTrigger>(); t && t->isActiveAndEnabled())
            t->onPointerDown.Invoke();
    }
    // Stored even without a handler: the finger is then known, and sliding it onto a button later
    // does not press that button.
    pointers_[finger] = p;
}

void UiEventSystem::Move(Pointer& p, Vector2 pos, Vector2 delta, const std::vector<UiNode>& nodes) {
    GameObject* h = p.handler.get();
    if (!h) return;
    // Once set, this stays set until the lift, even if the finger returns to its start. A move of
    // (3, 4) pixels has length 5 and is just enough. Sliders do not wait for it.
    if (!p.dragging && glm::length(pos - p.start) >= kDragThreshold) p.dragging = true;
    if (auto s = h->GetComponent<Slider>()) DragSlider(*s, NodeOf(nodes, h), pos);
    if (auto t = h->GetComponent<EventTrigger>(); t && t->isActiveAndEnabled() && p.dragging) {
        const UiNode* n = NodeOf(nodes, h);
        float scale = n && n->scale > 0.f ? n->scale : 1.f;
        // Screen pixels become interface units: 10 pixels at scale 2 are a drag of 5.
        t->onDrag.Invoke(delta.x / scale, delta.y / scale);
    }
}

// Undoes a press in any case, so a button gets its pointer-up even when canceled; only the click
// depends on where the finger lifted.
void UiEventSystem::Release(Pointer& p, Vector2 pos, const std::vector<UiNode>& nodes,
                            bool canceled) {
    GameObject* h = p.handler.get();
    if (!h) return;
    if (auto b = h->GetComponent<Button>(); b && b->pressed) {
        b->pressed = false;
        b->onPointerUp.Invoke();
        // A click is a release over the widget that was pressed.
        if (!canceled && UiHit::Handler(UiHit::Topmost(nodes, pos)) == h) b->Click();
    }
    if (auto t = h->GetComponent<EventTrigger>(); t && t->isActiveAndEnabled()) {
        t->onPointerUp.Invoke();
        if (p.dragging) t->onEndDrag.Invoke();
    }
}

void UiEventSystem::Type() {
    InputField* f = focused_.get();
    // The field has already dropped its own focus flag, so the reference is let go without
    // EndEdit. A field that merely stopped being interactable goes through Focus below, which does
    // end the edit.
    if (!f || !f->focused) {
        focused_ = nullptr;
        return;
    }
    if (!f->IsInteractable()) {
        Focus(nullptr);
        return;
    }
    if (!Input::inputString().empty()) f->Insert(Input::inputString());
    if (Input::GetKeyDown("Backspace")) f->Backspace();
    if (Input::GetKeyDown("Delete")) f->Delete();
    // The arrows move the caret on screen: in right-to-left text, left is forward.
    int forward = TextShaper::ReadsRightToLeft(f->text()) ? -1 : 1;
    if (Input::GetKeyDown("Left")) f->MoveCaret(-forward);
    if (Input::GetKeyDown("Right")) f->MoveCaret(forward);
    if (Input::GetKeyDown("Home")) f->CaretToStart();
    if (Input::GetKeyDown("End")) f->CaretToEnd();
    if (Input::GetKeyDown("Return") || Input::GetKeyDown("KeypadEnter")) Focus(nullptr);
}

namespace {
TouchOverlay& Overlay() {
    static TouchOverlay overlay;
    return overlay;
}
} // namespace

void UiEventSystem::SetOverlay(TouchOverlay overlay) {
    Overlay() = std::move(overlay);
}

// A scene with an interface takes touches from here on.
void Canvas::OnEnable() {
    if (Scene* s = gameObject()->scene()) UiEventSystem::For(*s);
}

void UiEventSystem::Process(Scene& scene, Vector2 screen) {
    // Remaining pointers need the clean-up below and a focused field needs its keys, so either one
    // keeps the work going without touches.
    if (Input::touches().empty() && pointers_.empty() && !focused_) return; // nothing to do
    const std::vector<UiNode>& nodes = layout_.Build(scene, screen);
    const TouchOverlay& overlay = Overlay();
    // Read once for the frame: if a lift closes the overlay, the other touches of this frame still
    // do not reach the widgets under it.
    bool covered = overlay.Covers();
    for (const Touch& t : Input::touches()) {
        auto it = pointers_.find(t.fingerId);
        bool known = it != pointers_.end();
        bool ends = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (covered) {
            // The overlay takes every touch; it decides what a lift does.
            if (known && !it->second.onOverlay) {
                // A widget pressed before the overlay appeared is released as canceled, so it does
                // not stay pressed and does not click.
                Release(it->second, t.position, nodes, true);
                it->second = Pointer{};
            }
            if (ends) {
                overlay.Lifted(t.position, screen);
                pointers_.erase(t.fingerId);
            } else {
                // Marks the finger until it lifts, so it cannot press a widget if the overlay goes
                // away in the meantime.
                pointers_[t.fingerId].onOverlay = true;
            }
            continue;
        }
        if (known && it->second.onOverlay) {
            if (ends) pointers_.erase(it);
            continue; // a touch that began on the overlay does nothing after it
        }
        // An unknown finger that is already down counts as a new press, whatever its phase.
        if (t.phase == TouchPhase::Began || (!known && !ends)) {
            Press(t.fingerId, t.position, nodes);
        } else if (!known && ends) {
            // Down and up within one frame: still a tap.
            Press(t.fingerId, t.position, nodes);
            Release(pointers_[t.fingerId], t.position, nodes, t.phase == TouchPhase::Canceled);
            pointers_.erase(t.fingerId);
            continue;
        }
        Pointer& p = pointers_[t.fingerId];
        if (t.phase == TouchPhase::Moved) Move(p, t.position, t.deltaPosition, nodes);
        if (ends) {
            Release(p, t.position, nodes, t.phase == TouchPhase::Canceled);
            pointers_.erase(t.fingerId);
        }
    }
    // Fingers that vanished without an end (scene objects gone, input reset).
    for (auto it = pointers_.begin(); it != pointers_.end();) {
        bool present = false;
        for (const Touch& t : Input::touches()) present |= t.fingerId == it->first;
        if (!present) {
            // There is no current position, so the start stands in; being canceled, the release
            // makes no hit test with it.
            Release(it->second, it->second.start, nodes, true);
            it = pointers_.erase(it);
        } else {
            ++it;
        }
    }
    // Comes after the touches, so a field focused in this frame already receives this frame's
    // keys.
    Type();
}
