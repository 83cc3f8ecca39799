/*
 * Draws the minimap back to front: frame, areas, roads, route, destination, north badge, then the
 * bus arrow. DrawUi first gets a clip region and a projection for the widget's rectangle, and
 * everything on the map passes through both. Sizes given in reference pixels are multiplied by the
 * node's scale, while ground sizes use the projection's zoom. Later shapes cover earlier ones, so
 * the order of the blocks matters.
 */
#include "platform/minimap/MinimapView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/minimap/MinimapWorld.h"

namespace {
Color Faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Frame of a quad centred at `at`, turned `degreesCcw`, inside the widget frame.
UiAffine Placed(const UiAffine& toScreen, Vector2 at, float degreesCcw) {
    // The columns are the turned x axis, the turned y axis and the position. Multiplying on the
    // right applies this placement before the widget's own transform.
    float a = degreesCcw * Mathf::Deg2Rad;
    glm::mat3 m(1.f);
    m[0] = glm::vec3(std::cos(a), std::sin(a), 0.f);
    m[1] = glm::vec3(-std::sin(a), std::cos(a), 0.f);
    m[2] = glm::vec3(at, 1.f);
    return {toScreen.m * m};
}

// A thick line with round ends, clipped so its ends stay inside the region.
void Line(UiDrawList& out, const UiAffine& toScreen, const MinimapClip& clip, Vector2 a, Vector2 b,
          float width, Color c) {
    // The round ends reach half a width past a and b, so the region is shrunk by that much first.
    if (!clip.Inset(width * 0.5f).ClipSegment(a, b)) return;
    Vector2 d = b - a;
    float len = glm::length(d);
    UiDrawList::Shape capsule;
    capsule.radius = width * 0.5f;
    // For len 30 and width 10 the box spans -20 to 20, which puts the centres of the round ends at
    // -15 and 15, on the segment's ends.
    UiRect r{-(len + width) * 0.5f, -width * 0.5f, len + width, width};
    out.AddShape(r, Placed(toScreen, (a + b) * 0.5f, std::atan2(d.y, d.x) * Mathf::Rad2Deg), c,
                 capsule);
}

void Polyline(UiDrawList& out, const UiAffine& toScreen, const MinimapClip& clip,
              const MinimapProjection& p, const std::vector<Vector3>& line, float width, Color c) {
    // Segments are clipped one by one, so a line may leave the region and come back. Fewer than
    // two points draw nothing.
    for (size_t i = 1; i < line.size(); ++i)
        Line(out, toScreen, clip, p.ToMap(line[i - 1]), p.ToMap(line[i]), width, c);
}

UiRect Square(Vector2 centre, float side) {
    return {centre.x - side * 0.5f, centre.y - side * 0.5f, side, side};
}
} // namespace

void MinimapView::ZoomIn() {
    // Fewer metres across means a closer view. From 320 with step 1.5 the values go 213.3, 142.2,
    // then 94.8, which is held at 120.
    metresAcross = Mathf::Clamp(metresAcross / zoomStep, minMetresAcross, maxMetresAcross);
}

void MinimapView::ZoomOut() {
    metresAcross = Mathf::Clamp(metresAcross * zoomStep, minMetresAcross, maxMetresAcross);
}

// The focus falls back from the route's start to the middle of the map, then to the origin when
// there is no world. Without a start the heading stays 0.
MinimapProjection MinimapView::Projection(const UiRect& rect, const MinimapWorld* world) const {
    if (wholeMap && world) return MinimapProjection::Fit(rect, world->mapMin, world->mapMax);
    Vector3 focus = world ? (world->mapMin + world->mapMax) * 0.5f : Vec3::zero;
    float heading = 0.f;
    if (route && route->startingPoint()) {
        const Transform& start = *route->startingPoint();
        focus = start.position();
        if (rotateWithBus) heading = MinimapProjection::HeadingOf(start.forward());
    }
    return MinimapProjection::Follow(rect, focus, heading, metresAcross);
}

MinimapClip MinimapView::Clip(const UiRect& rect) const {
    return {shape == Shape::Circle ? MinimapClip::Shape::Circle : MinimapClip::Shape::Rect, rect};
}

void MinimapView::DrawUi(UiDrawList& out, const UiNode& n) const {
    const float k = n.scale, alpha = n.alpha * color.a;
    const UiAffine& screen = n.toScreen;
    MinimapClip clip = Clip(n.rect);
    bool round = shape == Shape::Circle;
    // A round map in an oblong widget uses the centred square, so the ellipse is a true circle
    // matching the clip.
    UiRect face = round ? Square(n.rect.centre(), std::min(n.rect.w, n.rect.h)) : n.rect;

    // Frame and background.
    UiDrawList::Shape frame;
    frame.kind = round ? UiDrawList::Ellipse : UiDrawList::Box;
    frame.radius = round ? 0.f : cornerRadius * k;
    float bw = borderWidth * k;
    // The border is a larger filled shape beneath the face; what sticks out by bw forms the ring.
    out.AddShape({face.x - bw, face.y - bw, face.w + 2 * bw, face.h + 2 * bw}, screen,
                 Faded(borderColor, alpha), frame);
    out.AddShape(face, screen, Faded(backgroundColor, alpha), frame);

    const MinimapWorld* world =
        gameObject()->scene() ? gameObject()->scene()->GetSystem<MinimapWorld>() : nullptr;
    MinimapProjection p = Projection(n.rect, world);
    UiDrawList::Shape disc;
    disc.kind = UiDrawList::Ellipse;
    if (world)
        for (const auto& a : world->areas) {
            // Only whole rectangles: a block cut at a round rim reads as noise.
            Vector2 half = a.size * 0.5f;
            bool inside = true;
            // Both clip shapes are convex, so four corners inside mean the whole rectangle is
            // inside. This k holds corner signs and hides the scale k.
            for (Vector2 k : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
                inside = inside &&
                         clip.Contains(p.ToMap(a.centre + Vector3(k.x * half.x, 0, k.y * half.y)));
            if (!inside) continue;
            Vector2 size = a.size * p.pixelsPerMetre;
            bool park = a.kind == MinimapWorld::Area::Kind::Park;
            // The rectangle is turned by p.heading because ToMap turns the ground counterclockwise
            // by the same angle.
            out.AddShape({-size.x * 0.5f, -size.y * 0.5f, size.x, size.y},
                         Placed(screen, p.ToMap(a.centre), p.heading),
                         Faded(park ? parkColor : buildingColor, alpha), {});
        }
    if (world)
        for (size_t i = 0; i < world->roadLines.size(); ++i) {
            // A road without a width entry counts as 10 m wide. At 0.1 pixels per metre that is 1
            // pixel, so the minimum width takes over.
            float metres = i < world->roadWidths.size() ? world->roadWidths[i] : 10.f;
            float w = std::max(metres * p.pixelsPerMetre, minRoadWidth * k);
            Polyline(out, screen, clip, p, world->roadLines[i], w, Faded(roadColor, alpha));
        }

    if (route) {
        // The outline goes first and is 4 * k wider, leaving a rim of 2 * k on either side of the
        // route colour.
        float w = routeWidth * k;
        Polyline(out, screen, clip, p, route->route(), w + 4.f * k,
                 Faded(routeOutlineColor, alpha));
        Polyline(out, screen, clip, p, route->route(), w, Faded(routeColor, alpha));
    }

    float marker = markerSize * k;
    if (route && route->destinationPoint()) {
        // Shrinking by half a marker keeps the whole disc inside even when the destination is
        // pinned to the rim.
        Vector2 at =
            clip.Inset(marker * 0.5f).ClampInside(p.ToMap(route->destinationPoint()->position()));
        out.AddShape(Square(at, marker * 0.75f), screen, Faded(Color::White(), alpha), disc);
        out.AddShape(Square(at, marker * 0.55f), screen, Faded(destinationColor, alpha), disc);
    }
    // A point 100 km north of the focus lies far outside the view, so clamping it gives the rim
    // position towards north. With heading 90 it lands on the left.
    if (rotateWithBus && !wholeMap) {
        // North on the rim, so a turning map still reads.
        Vector2 north = clip.Inset(20.f * k).ClampInside(p.ToMap(p.focus + Vector3(0, 0, 1e5f)));
        out.AddShape(Square(north, 34.f * k), screen, Faded(routeOutlineColor, alpha), disc);
        out.AddText("N", Square(north, 30.f * k), screen, 24.f * k, TextAnchor::MiddleCenter, true,
                    false, Faded(borderColor, alpha));
    }
    // MapAngle is clockwise but Placed turns counterclockwise, hence the subtraction below. On a
    // north-up map a bus facing east has angle 90, so turn is 90 and the apex swings from down to
    // right.
    if (route && route->startingPoint()) {
        const Transform& start = *route->startingPoint();
        Vector2 at = clip.Inset(marker * 0.5f).ClampInside(p.ToMap(start.position()));
        // The triangle shape's apex is at its frame's -y: half a turn points it up.
        float turn = 180.f - p.MapAngle(MinimapProjection::HeadingOf(start.forward()));
        UiDrawList::Shape arrow;
        arrow.kind = UiDrawList::Triangle;
        out.AddShape(Square(Vector2(0), marker * 1.15f), Placed(screen, at, turn),
                     Faded(routeOutlineColor, alpha), arrow);
        out.AddShape(Square(Vector2(0), marker * 0.85f), Placed(screen, at, turn),
                     Faded(busColor, alpha), arrow);
    }
}
