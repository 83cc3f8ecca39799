#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

// Placement of a widget inside its parent's rectangle, in reference pixels of a
// 1920x1080 canvas: anchors (0..1 of the parent), pivot, offset and size.
class RectTransform : public Component {
    COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    // Stretch to fill the parent with the given margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
        sizeDelta = {-(left + right), -(bottom + top)};
    }
};

// Root of a user-interface tree; drawn over the 3D view, highest order on top.
class Canvas : public Component {
    COMPONENT(Canvas)
public:
    int sortingOrder = 0;
    Vector2 referenceResolution{1920, 1080};
    // How reference pixels scale to the screen: 0 by width, 1 by height, in
    // between a blend; below 0 (default) the reference frame always fits the
    // screen (by height on wide phones, by width on tablets).
    float matchWidthOrHeight = -1.f;

protected:
    void OnEnable() override;
};

// Cuts what its subtree draws, and where it takes touches, to its own
// rectangle on the screen (a window onto a larger picture).
class RectMask : public Component {
    COMPONENT(RectMask)
public:
    bool Ticks() const override { return false; }
};

// Alpha and touch handling for a whole subtree.
class CanvasGroup : public Component {
    COMPONENT(CanvasGroup)
public:
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
};
