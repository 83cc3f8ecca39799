#pragma once
#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

// Maps ground points (x, z) to a map widget's own pixel frame (origin bottom
// left, y up) and back: the world point `focus` sits at pixel `centre`, the
// map is turned so that `heading` (degrees clockwise from +Z) points up, and
// `pixelsPerMetre` is the zoom. Heading 0 is north-up: +Z up, +X right.
struct MinimapProjection {
    Vector2 centre{0, 0};
    Vector3 focus{0, 0, 0};
    float heading = 0.f;
    float pixelsPerMetre = 1.f;

    Vector2 ToMap(Vector3 world) const;
    Vector3 ToWorld(Vector2 pixel) const;
    // A world heading as drawn: degrees clockwise from the map's up.
    float MapAngle(float worldHeading) const { return Mathf::DeltaAngle(heading, worldHeading); }

    // Centred on `focus` with `metresAcross` of ground across the rectangle's
    // smaller side.
    static MinimapProjection Follow(const UiRect& rect, Vector3 focus, float heading,
                                    float metresAcross);
    // North-up, the whole [mapMin, mapMax] ground rectangle fitted inside.
    static MinimapProjection Fit(const UiRect& rect, Vector3 mapMin, Vector3 mapMax);
    // Heading (degrees clockwise from +Z) of a ground direction.
    static float HeadingOf(Vector3 direction);
};

// The region a map draws in: the circle inscribed in its rectangle, or the
// rectangle itself. Lines are clipped to it and markers kept inside it.
struct MinimapClip {
    enum class Shape { Circle, Rect };
    Shape shape = Shape::Circle;
    UiRect rect;

    // The same region shrunk by `d` pixels on every side.
    MinimapClip Inset(float d) const;
    bool Contains(Vector2 p) const;
    // Cuts segment ab to the region; false when nothing of it is inside.
    bool ClipSegment(Vector2& a, Vector2& b) const;
    // The point itself when inside, else the nearest point of the region.
    Vector2 ClampInside(Vector2 p) const;
};
