#pragma once
#include "platform/minimap/MinimapProjection.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiDrawList.h"

class MinimapWorld;

// The minimap drawn in its widget's rectangle: the roads of the scene's
// MinimapWorld, the route line of `route` (bright and thick), the bus marker
// (an arrow at the route's starting point, along its heading) and the
// destination marker, kept inside its round or rounded-rectangle frame (a
// destination off the map is pinned to the rim). Building and park areas
// are drawn where they fit whole inside the frame. It follows the bus, turning
// with it or north-up, at a zoom of `metresAcross`; with `wholeMap` it shows
// the whole map north-up (the full-screen view).
class MinimapView : public Graphic, public UiSelfDrawing {
    COMPONENT(MinimapView)
public:
    enum class Shape { Circle, RoundedRect };

    Ref<MinimapRoute> route;
    Shape shape = Shape::Circle;
    float cornerRadius = 28.f; // reference pixels (rounded rectangle)
    bool rotateWithBus = true; // false: north-up
    bool wholeMap = false;
    float metresAcross = 320.f; // ground across the smaller side
    float minMetresAcross = 120.f, maxMetresAcross = 1600.f;
    float zoomStep = 1.5f;
    float routeWidth = 9.f;   // reference pixels
    float minRoadWidth = 3.f; // reference pixels
    float markerSize = 42.f;  // reference pixels
    float borderWidth = 6.f;  // reference pixels
    Color backgroundColor = Color::Hex(0x27352b, 0.92f);
    Color roadColor = Color::Hex(0xc9ccd1);
    Color buildingColor = Color::Hex(0x4a5560);
    Color parkColor = Color::Hex(0x3f7a3a);
    Color routeColor = Color::Hex(0x1e90ff);
    Color routeOutlineColor = Color::Hex(0x0b2545);
    Color busColor = Color::Hex(0xffc107);
    Color destinationColor = Color::Hex(0xe53935);
    Color borderColor = Color::Hex(0xf5f7fa);

    MinimapView() { raycastTarget = false; }

    void ZoomIn();
    void ZoomOut();
    // How the map lies in `rect` now (the focus follows the route's start).
    MinimapProjection Projection(const UiRect& rect, const MinimapWorld* world) const;
    MinimapClip Clip(const UiRect& rect) const;
    void DrawUi(UiDrawList& out, const UiNode& node) const override;
};
