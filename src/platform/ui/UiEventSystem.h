#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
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
// focus and typing, event-trigger drags. A full-screen ad of the ad service
// takes every touch while it shows. Per-scene, so a scene change drops all
// presses.
class UiEventSystem : public SceneSystem {
public:
    static UiEventSystem& For(Scene& scene) { return scene.GetOrAddSystem<UiEventSystem>(); }
    void Process(Scene& scene, Vector2 screen);
    // A text field has the keyboard focus (the front end turns text input on).
    bool wantsTextInput() const;

private:
    struct Pointer {
        Ref<GameObject> handler;
        Vector2 start{0, 0};
        bool dragging = false;
        bool onAd = false;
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
