#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

// Pan and pinch of the full-screen map image inside its window: one finger
// drags a zoomed-in image, two fingers zoom it; the image always covers the
// window. The minimap's size manager stores and restores the image's pose
// and sets fullMapMode while the full map is shown.
class ImageManipulator : public Behaviour {
    COMPONENT(ImageManipulator)
public:
    bool fullMapMode = false;
    Ref<RectTransform> maskImageRectTransform; // the visible window
    Ref<RectTransform> rawImageRectTransform;  // the map image inside it
    Vector3 initialScale{1, 1, 1};
    Vector2 initialPosition{0, 0};
    Vector2 previousTouch0{0, 0}, previousTouch1{0, 0};
    float initialDistance = 0.f;
    Vector2 lastTouchPosition{0, 0};
    bool isPinching = false;
    bool pinchEnded = true;

    void StoreInitials();
    void RevertToInitialValues();

    // Screen position -> inside the image's rectangle, tested in its own
    // local space (minimum edges inclusive, maximum exclusive).
    bool InsideImage(Vector2 screen) const;

protected:
    void Update() override;

private:
    void Drag();
    void Pinch();
    Vector3 ClampScale(Vector3 scale, float factor) const;
    void ClampPosition();
    float ReferenceScale() const; // screen pixels per reference pixel
    Vector2 RectSize(const RectTransform& rt) const;
};
