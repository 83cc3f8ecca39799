/*
 * Lays a scene's widgets out as one flat list in drawing order. The build picks the outermost
 * enabled canvases, sorts them, gives each a node that covers the screen and walks its children
 * depth first. Each child starts from a copy of its parent's node, so rectangle, matrix, alpha,
 * clip and scale flow down the tree. Rectangles stay unrotated; rotation and scale gather in the
 * matrix beside them. A UiNodeList overwrites its nodes on the next build, and the nodes hold
 * plain object pointers, so a result serves only until then.
 */
#include "platform/ui/UiLayout.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include <algorithm>

// Maps all four corners, since under rotation any of them can be the outermost. The inverted start
// values make the first corner set both limits.
UiRect UiNode::ScreenBounds() const {
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vector2 c :
         {Vector2{rect.x, rect.y}, Vector2{rect.x + rect.w, rect.y},
          Vector2{rect.x, rect.y + rect.h}, Vector2{rect.x + rect.w, rect.y + rect.h}}) {
        Vector2 p = toScreen.Apply(c);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

namespace UiLayout {

// A negative matchWidthOrHeight fits the whole reference inside the screen; otherwise 0 follows
// the width and 1 the height. The blend is made on logarithms, so ratios 2 and 1 at 0.5 give about
// 1.41, not 1.5. The reference is held to at least 1 to keep the division defined.
float CanvasScale(const Canvas& c, Vector2 screen) {
    Vector2 ref = glm::max(c.referenceResolution, Vector2(1.f));
    float sw = screen.x / ref.x, sh = screen.y / ref.y;
    if (c.matchWidthOrHeight < 0.f) return std::min(sw, sh);
    float t = Mathf::Clamp01(c.matchWidthOrHeight);
    return std::exp(Mathf::Lerp(std::log(sw), std::log(sh), t));
}

// sizeDelta adds to the span between the anchors, so it is the full size when they coincide and a
// margin when they stretch. In a parent of 1000 by 500 at scale 2, centred anchors and pivot, no
// offset and a sizeDelta of 100 by 40 give 200 by 80 at (400, 210).
UiRect Place(const RectTransform& rt, const UiRect& parent, float scale) {
    Vector2 pMin{parent.x, parent.y}, pSize{parent.w, parent.h};
    Vector2 aMin = pMin + rt.anchorMin * pSize, aMax = pMin + rt.anchorMax * pSize;
    Vector2 size = (aMax - aMin) + rt.sizeDelta * scale;
    Vector2 reference = aMin + (aMax - aMin) * rt.pivot;
    Vector2 pivotPos = reference + rt.anchoredPosition * scale;
    Vector2 mn = pivotPos - size * rt.pivot;
    return {mn.x, mn.y, size.x, size.y};
}

namespace {
// Slider parts follow the value, as a configured bar would.
void ApplySlider(const Slider& s) {
    float t = Mathf::Clamp01(s.normalizedValue());
    int axis = s.direction == Slider::Direction::BottomToTop ? 1 : 0;
    if (RectTransform* f = s.fillRect.get()) {
        f->anchorMin[axis] = 0.f;
        f->anchorMax[axis] = t;
    }
    // Equal anchors leave the handle's length to its sizeDelta and move only its place along the
    // axis.
    if (RectTransform* h = s.handleRect.get()) {
        h->anchorMin[axis] = t;
        h->anchorMax[axis] = t;
    }
}

// Read right to left: the pivot goes to the origin, then scale, then rotation, then back, so the
// pivot point itself stays put. Index 2 is the translation column.
glm::mat3 Affine(const GameObject& g, Vector2 pivot) {
    const Transform& t = g.transform();
    float zDeg = Quat::ToEuler(t.localRotation()).z;
    float a = zDeg * Mathf::Deg2Rad;
    glm::mat3 T(1.f), R(1.f), S(1.f), Tb(1.f);
    T[2] = glm::vec3(pivot, 1.f);
    R[0] = glm::vec3(std::cos(a), std::sin(a), 0.f);
    R[1] = glm::vec3(-std::sin(a), std::cos(a), 0.f);
    S[0][0] = t.localScale().x;
    S[1][1] = t.localScale().y;
    Tb[2] = glm::vec3(-pivot, 1.f);
    return T * R * S * Tb;
}

void Walk(GameObject& g, const UiNode& parent, std::vector<UiNode>& out) {
    // Leaves out the whole subtree, not just this object.
    if (!g.activeInHierarchy()) return;
    UiNode n = parent;
    n.object = &g;
    // Must come before the children are walked, because a fill or handle below this object is
    // placed from these anchors.
    if (auto s = g.GetComponent<Slider>()) ApplySlider(*s);
    Vector2 pivot = parent.rect.centre();
    if (auto rt = g.GetComponent<RectTransform>()) {
        n.rect = Place(*rt, parent.rect, parent.scale);
        pivot = Vector2(n.rect.x, n.rect.y) + Vector2(n.rect.w, n.rect.h) * rt->pivot;
    }
    const Transform& t = g.transform();
    bool identity =
        t.localScale().x == 1.f && t.localScale().y == 1.f && t.localRotation() == Quat::identity;
    // The parent's matrix stands on the left, so the widget's own transform acts first, in the
    // parent's frame.
    if (!identity) n.toScreen.m = parent.toScreen.m * Affine(g, pivot);
    if (auto cg = g.GetComponent<CanvasGroup>(); cg && cg->enabled()) {
        n.alpha *= Mathf::Clamp01(cg->alpha);
        n.blocksRaycasts = n.blocksRaycasts && cg->blocksRaycasts;
    }
    if (auto mask = g.GetComponent<RectMask>(); mask && mask->enabled()) {
        // Needs the matrix set above. The clip is upright on the screen, so a rotated mask cuts to
        // its bounding rectangle.
        UiRect own = n.ScreenBounds();
        if (n.clipped) {
            const float x0 = std::max(own.x, n.clip.x), y0 = std::max(own.y, n.clip.y);
            const float x1 = std::min(own.x + own.w, n.clip.x + n.clip.w),
                        y1 = std::min(own.y + own.h, n.clip.y + n.clip.h);
            // Masks that do not overlap give a zero size, which contains no point, rather than a
            // negative one.
            own = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
        }
        n.clip = own;
        n.clipped = true;
    }
    out.push_back(n);
    for (int i = 0; i < g.childCount(); ++i) Walk(*g.GetChild(i), n, out);
}
} // namespace

std::vector<UiNode> Build(const Scene& scene, Vector2 screen) {
    UiNodeList list;
    return list.Build(scene, screen);
}

} // namespace UiLayout

const std::vector<UiNode>& UiNodeList::Build(const Scene& scene, Vector2 screen) {
    roots_.clear();
    nodes_.clear();
    scene.ForEachObject([&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        auto c = g.GetComponent<Canvas>();
        if (!c || !c->enabled()) return;
        for (GameObject* p = g.parent(); p; p = p->parent())
            if (auto pc = p->GetComponent<Canvas>(); pc && pc->enabled())
                return; // nested: drawn by its parent
        // The index records scene order for the tie-break below.
        roots_.push_back({&g, c.get(), int(roots_.size())});
    });
    // Ties keep scene order; sorted in place (a stable sort would allocate).
    std::sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder)
            return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.order < b.order;
    });
    for (const Root& r : roots_) {
        UiNode top;
        top.rect = {0, 0, screen.x, screen.y};
        top.scale = UiLayout::CanvasScale(*r.canvas, screen);
        top.canvasOrder = r.canvas->sortingOrder;
        // The canvas itself covers the screen whatever its own RectTransform says.
        top.object = r.object;
        // The canvas object does not pass through Walk, so its own group is read here.
        if (auto cg = r.object->GetComponent<CanvasGroup>(); cg && cg->enabled()) {
            top.alpha = Mathf::Clamp01(cg->alpha);
            top.blocksRaycasts = cg->blocksRaycasts;
        }
        nodes_.push_back(top);
        for (int i = 0; i < r.object->childCount(); ++i)
            UiLayout::Walk(*r.object->GetChild(i), top, nodes_);
    }
    return nodes_;
}
