/*
 * Turns touches into a pan and zoom of the map image. Update picks the gesture by finger count and
 * calls Drag or Pinch only when the fingers lie inside the image; ClampPosition then limits the
 * moves they make. Touches are in screen pixels and anchored positions in reference pixels, with
 * ReferenceScale converting between them. StoreInitials records the pose that
 * RevertToInitialValues restores and the scale that Drag compares with.
 */
#include "effects/ImageManipulator.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "platform/ui/UiLayout.h"

namespace {
bool Began(const Touch& t) {
    return t.phase == TouchPhase::Began;
}
bool Ended(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}
Vector2 Screen2() {
    return {float(Screen::width), float(Screen::height)};
}
// The rectangle of a widget on the screen, placed through its parents up to
// its canvas (parents' own scale is not applied: the map window is unscaled).
UiRect ScreenRect(const GameObject& g, float scale) {
    // The recursion ends at an object directly under a canvas or without a parent, which is laid
    // out in the whole screen.
    const GameObject* parent = g.parent();
    UiRect parentRect{0, 0, Screen2().x, Screen2().y};
    if (parent && !parent->GetComponent<Canvas>()) parentRect = ScreenRect(*parent, scale);
    auto rt = g.GetComponent<RectTransform>();
    return rt ? UiLayout::Place(*rt, parentRect, scale) : parentRect;
}
} // namespace

float ImageManipulator::ReferenceScale() const {
    if (!rawImageRectTransform) return 1.f;
    auto canvas = rawImageRectTransform->gameObject()->GetComponentInParent<Canvas>();
    return canvas ? UiLayout::CanvasScale(*canvas, Screen2()) : 1.f;
}

void ImageManipulator::StoreInitials() {
    if (!rawImageRectTransform) return;
    initialScale = rawImageRectTransform->transform().localScale();
    initialPosition = rawImageRectTransform->anchoredPosition;
}

void ImageManipulator::RevertToInitialValues() {
    if (!rawImageRectTransform) return;
    rawImageRectTransform->transform().SetLocalScale(initialScale);
    rawImageRectTransform->anchoredPosition = initialPosition;
}

bool ImageManipulator::InsideImage(Vector2 screen) const {
    if (!rawImageRectTransform) return false;
    const RectTransform& rt = *rawImageRectTransform;
    float s = ReferenceScale();
    UiRect r = ScreenRect(*rt.gameObject(), s);
    Vector2 pivot{r.x + r.w * rt.pivot.x, r.y + r.h * rt.pivot.y};
    Vector3 scale = rt.transform().localScale();
    if (scale.x == 0.f || scale.y == 0.f) return false;
    // With the pivot in the middle, width 400 and scale 2, a touch 300 pixels right of the pivot
    // becomes 150, within the 200 of that side.
    Vector2 local = (screen - pivot) / Vector2(scale.x, scale.y); // unscaled pixels from the pivot
    Vector2 mn{-r.w * rt.pivot.x, -r.h * rt.pivot.y};
    return local.x >= mn.x && local.x < mn.x + r.w && local.y >= mn.y && local.y < mn.y + r.h;
}

void ImageManipulator::Update() {
    if (!fullMapMode || !rawImageRectTransform || !maskImageRectTransform) return;
    int count = Input::touchCount();
    if (count == 0) {
        isPinching = false;
        pinchEnded = true;
    } else if (count == 1) {
        // `pinchEnded` turns true again only with no finger down, so the finger left over from a
        // pinch cannot drag the image.
        if (!isPinching && pinchEnded && InsideImage(Input::GetTouch(0).position)) Drag();
    } else if (count == 2) {
        if (InsideImage(Input::GetTouch(0).position) && InsideImage(Input::GetTouch(1).position))
            Pinch();
    }
}

void ImageManipulator::Drag() {
    Touch t = Input::GetTouch(0);
    if (Began(t)) {
        lastTouchPosition = t.position;
        return;
    }
    if (t.phase != TouchPhase::Moved) return;
    RectTransform& image = *rawImageRectTransform;
    // At its stored scale or below the image does not pan, but the touch is still recorded below,
    // so a later pan starts from the newest position.
    if (image.transform().localScale().x > initialScale.x) {
        image.anchoredPosition += (t.position - lastTouchPosition) / ReferenceScale();
        ClampPosition();
    }
    lastTouchPosition = t.position;
}

void ImageManipulator::Pinch() {
    Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
    // A new finger only sets the starting distance; scaling begins with a later frame.
    if (Began(a) || Began(b)) {
        previousTouch0 = a.position;
        previousTouch1 = b.position;
        initialDistance = glm::length(a.position - b.position);
        isPinching = true;
        pinchEnded = false;
        return;
    }
    if (Ended(a) || Ended(b)) {
        isPinching = false;
        return;
    }
    float distance = glm::length(a.position - b.position);
    if (initialDistance <= 0.f) return;
    Transform& t = rawImageRectTransform->transform();
    t.SetLocalScale(ClampScale(t.localScale(), distance / initialDistance));
    previousTouch0 = a.position;
    previousTouch1 = b.position;
    // Renewed each step, so the factor covers one step: 200 to 220 pixels is 1.1, applied to the
    // scale already reached.
    initialDistance = distance;
    // Comes after scaling, because the limits depend on the new scale.
    ClampPosition();
}

// Its laid-out size in reference pixels without its own scale: a stretched
// rectangle's size comes from its parent's, not from its size delta alone.
Vector2 ImageManipulator::RectSize(const RectTransform& rt) const {
    float s = ReferenceScale();
    UiRect r = ScreenRect(*rt.gameObject(), s);
    return s > 0.f ? Vector2(r.w, r.h) / s : Vector2(0.f);
}

Vector3 ImageManipulator::ClampScale(Vector3 scale, float factor) const {
    Vector2 window = RectSize(*maskImageRectTransform), image = RectSize(*rawImageRectTransform);
    // The smallest scale that covers the window on both axes: a window of 800 by 600 and an image
    // of 400 by 400 give 2 and 1.5, so 2.
    float cover =
        std::max(image.x > 0 ? window.x / image.x : 1.f, image.y > 0 ? window.y / image.y : 1.f);
    return {std::max(scale.x * factor, cover), std::max(scale.y * factor, cover),
            std::max(scale.z * factor, 1.f)};
}

void ImageManipulator::ClampPosition() {
    RectTransform& image = *rawImageRectTransform;
    Vector3 s = image.transform().localScale();
    Vector2 half = RectSize(*maskImageRectTransform) * 0.5f;
    Vector2 imageHalf = RectSize(image) * Vector2(s.x, s.y) * 0.5f;
    // Half the overhang on each axis: an image 1200 wide in a window of 800 may move 200 either
    // way, and one no larger than the window is held at 0.
    Vector2 limit = glm::max(imageHalf - half, Vector2(0.f));
    image.anchoredPosition = glm::clamp(image.anchoredPosition, -limit, limit);
}
