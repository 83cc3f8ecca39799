#pragma once
#include "platform/core/Math.h"
#include <vector>

class Canvas;
class GameObject;
class RectTransform;
class Scene;

// Axis-aligned rectangle in pixels, origin bottom-left (as touches are).
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    Vector2 centre() const { return {x + w * 0.5f, y + h * 0.5f}; }
    bool operator==(const UiRect&) const = default;
};

// 2D affine map from a widget's own pixel frame to the screen (scale and
// rotation of its transform and its parents'). Column-major like glm.
struct UiAffine {
    glm::mat3 m{1.f};
    Vector2 Apply(Vector2 p) const { return Vector2(m * glm::vec3(p, 1.f)); }
    Vector2 Inverse(Vector2 p) const { return Vector2(glm::inverse(m) * glm::vec3(p, 1.f)); }
};

// A widget placed on the screen this frame.
struct UiNode {
    GameObject* object = nullptr;
    UiRect rect;       // in the widget's own frame (unscaled screen pixels)
    UiAffine toScreen; // own frame -> screen
    float alpha = 1.f; // product of the canvas groups above
    bool blocksRaycasts = true;
    float scale = 1.f; // screen pixels per reference pixel of its canvas
    int canvasOrder = 0;
    // Inside a RectMask: drawn and touched only within `clip` (screen pixels).
    bool clipped = false;
    UiRect clip;
    // Screen position -> inside the rectangle (min edges inclusive) and its clip.
    bool Hit(Vector2 screen) const {
        return (!clipped || clip.Contains(screen)) && rect.Contains(toScreen.Inverse(screen));
    }
    // The screen rectangle that holds the widget's rectangle.
    UiRect ScreenBounds() const;
};

namespace UiLayout {
// Screen pixels per reference pixel for a canvas on a screen of this size.
float CanvasScale(const Canvas& canvas, Vector2 screen);
// Rectangle of a widget inside its parent's rectangle, `scale` screen pixels
// per reference pixel.
UiRect Place(const RectTransform& rt, const UiRect& parent, float scale);
// Every active widget under every active, enabled canvas of the scene, in
// drawing order: canvases by sorting order (ties in scene order), then depth
// first. Objects without a RectTransform fill their parent. Updates slider
// fill and handle anchors from their values on the way. A fresh list: a
// caller that lays out every frame keeps a UiNodeList instead.
std::vector<UiNode> Build(const Scene& scene, Vector2 screen);
} // namespace UiLayout

// The widgets of a scene placed for one frame (UiLayout::Build), in buffers
// kept from frame to frame: laying out again allocates only when the
// interface has grown past every earlier frame's.
class UiNodeList {
public:
    UiNodeList() {
        roots_.reserve(32);
        nodes_.reserve(512);
    }
    const std::vector<UiNode>& Build(const Scene& scene, Vector2 screen);
    const std::vector<UiNode>& nodes() const { return nodes_; }

private:
    struct Root {
        GameObject* object;
        Canvas* canvas;
        int order;
    };
    std::vector<Root> roots_;
    std::vector<UiNode> nodes_;
};
