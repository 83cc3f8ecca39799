#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/ui/TouchOverlay.h"
#include "platform/ui/UiLayout.h"
#include <unordered_map>

class InputField;

namespace UiHit {
// The topmost widget under the point that takes touches: an enabled graphic
// with raycastTarget set, under no canvas group that lets touches through.
// Null when the point hits nothing.
GameObject* Topmost(const std::vector<UiNode>& nodes, Vector2 screenPoint);
// The widget that handles a press on `hit`: it or its nearest parent with a
// button, slider, text field or event trigger.
GameObject* Handler(GameObject* hit);
} // namespace UiHit

// Turns this frame's touches (the mouse acts as finger 0) into widget events
// of one scene: button presses, releases and clicks, slider drags, text field
// focus and typing, event-trigger drags. The touch overlay, while it covers
// the screen, takes every touch. Per-scene, so a scene change drops all
// presses; a scene has one from its first enabled canvas on, and the frame's
// input step runs it.
class UiEventSystem : public SceneSystem {
public:
    static UiEventSystem& For(Scene& scene) { return scene.GetOrAddSystem<UiEventSystem>(); }
    void Input(Scene& scene, Vector2 screen) override { Process(scene, screen); }
    void Process(Scene& scene, Vector2 screen);
    // What lies over every scene's interface (process-wide; empty for none).
    static void SetOverlay(TouchOverlay overlay);
    // A text field has the keyboard focus (the front end turns text input on).
    bool wantsTextInput() const;

private:
    struct Pointer {
        Ref<GameObject> handler;
        Vector2 start{0, 0};
        bool dragging = false;
        bool onOverlay = false;
    };
    void Press(int finger, Vector2 pos, const std::vector<UiNode>& nodes);
    void Move(Pointer& p, Vector2 pos, Vector2 delta, const std::vector<UiNode>& nodes);
    void Release(Pointer& p, Vector2 pos, const std::vector<UiNode>& nodes, bool canceled);
    void Focus(InputField* field);
    void Type();
    std::unordered_map<int, Pointer> pointers_;
    Ref<InputField> focused_;
    UiNodeList layout_; // placed anew for each frame with touches
};
