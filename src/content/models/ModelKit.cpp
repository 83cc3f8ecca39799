/*
 * Makes materials and meshes from which vehicle and character models are put together. A swept
 * body starts as a list of sections: ArchedSections lays them out, RoundEnds may then narrow them
 * in place, and AddLoft skins them into a MeshBuilder, so changes to the sections must come before
 * the skinning. WheelMesh turns a profile around the axle instead. Part and Wheel put finished
 * meshes on objects in the scene.
 */
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include <algorithm>
#include <glm/ext/matrix_transform.hpp>

namespace ModelKit {
MaterialPtr Paint(const std::string& name, Color c, float gloss) {
    MaterialPtr m = SolidMaterial(name, c);
    m->SetFloat("_Glossiness", gloss);
    return m;
}

MaterialPtr Lamp(const std::string& name, Color c, float glow) {
    MaterialPtr m = Paint(name, c, 0.8f);
    m->emission = Color(c.r * glow, c.g * glow, c.b * glow);
    return m;
}

MaterialPtr Glass() {
    // The lambda runs on the first call only and later calls return the same material, so a change
    // made through the pointer shows on all glazing that uses it.
    static MaterialPtr m = [] {
        MaterialPtr g = Paint("Glazing", Color::Hex(0x26323d), 0.95f);
        g->SetFloat("_Glass", 1.f);
        // Dark by day; a bus's copy lights its cabin after dark.
        g->emissionTexture = "saloon";
        return g;
    }();
    return m;
}
namespace {
// Gives eight points, starting at the lower left, up the left side, over the top and down the
// right; the closing edge is the underside. The count is fixed so that AddLoft can join two rings
// point by point.
std::vector<Vector3> Ring(const Section& s) {
    // The bevel is held to 45% of the height and 90% of the half width so the corners can't cross
    // where a section gets thin: over an arch that leaves 0.2 m of height, a bevel of 0.12 becomes
    // 0.09.
    const float b = std::min({s.bevel, (s.top - s.bottom) * 0.45f, s.halfWidth * 0.9f});
    const float hw = s.halfWidth, lo = b * 0.2f;
    return {{-hw + lo, s.bottom, s.z}, {-hw, s.bottom + lo, s.z}, {-hw, s.top - b, s.z},
            {-hw + b, s.top, s.z},     {hw - b, s.top, s.z},      {hw, s.top - b, s.z},
            {hw, s.bottom + lo, s.z},  {hw - lo, s.bottom, s.z}};
}

// A fan around the average of the ring's points; the modulo closes it from the last point back to
// the first.
void Cap(MeshBuilder& b, const std::vector<Vector3>& ring, float facingZ, Color c) {
    Vector3 centre(0.f);
    for (const Vector3& p : ring) centre += p;
    centre /= float(ring.size());
    for (size_t k = 0; k < ring.size(); ++k)
        b.AddFlatTriangle(centre, ring[k], ring[(k + 1) % ring.size()], {0, 0, facingZ}, c);
}

// The quad a, bb (along the ring), cc, dd (the next section's) with its u
// running uphill: around the ring on the sides, along the sweep on level
// edges such as a windscreen's.
void UpwardQuad(MeshBuilder& b, Vector3 a, Vector3 bb, Vector3 cc, Vector3 dd, Vector3 out,
                Color c) {
    // Heights within this tolerance count as level, so rounding noise can't choose the direction
    // of u. Each case starts at the lower end of an edge; two of them reverse the corner order,
    // while `out` stays the same.
    const float eps = 1e-4f;
    if (bb.y < a.y - eps)
        b.AddFlatQuad(bb, a, dd, cc, out, c);
    else if (bb.y > a.y + eps)
        b.AddFlatQuad(a, bb, cc, dd, out, c);
    else if (dd.y > a.y + eps)
        b.AddFlatQuad(a, dd, cc, bb, out, c);
    else if (dd.y < a.y - eps)
        b.AddFlatQuad(dd, a, bb, cc, out, c);
    else
        b.AddFlatQuad(a, bb, cc, dd, out, c);
}

// The length of the cross product is twice the triangle's area, which is enough for comparing with
// a tiny threshold.
float Area(Vector3 a, Vector3 b, Vector3 c) {
    return glm::length(glm::cross(b - a, c - a));
}
} // namespace

void AddLoft(MeshBuilder& b, const std::vector<Section>& sections, Color c) {
    if (sections.size() < 2) return;
    std::vector<Vector3> prev = Ring(sections.front());
    Cap(b, prev, -1.f, c);
    for (size_t i = 1; i < sections.size(); ++i) {
        std::vector<Vector3> next = Ring(sections[i]);
        for (size_t k = 0; k < prev.size(); ++k) {
            size_t k1 = (k + 1) % prev.size();
            Vector3 d = prev[k1] - prev[k];
            // The ring edge turned a quarter outwards: up the left side, d = (0, 1), gives (-1,
            // 0), and along the top, (1, 0) gives (0, 1). The small z keeps normalize from
            // dividing by zero where two ring points coincide, as they do with a bevel of 0.
            Vector3 out = glm::normalize(Vector3(-d.y, d.x, 0.f) + Vector3(0, 0, 1e-3f));
            Vector3 a = prev[k], bb = prev[k1], cc = next[k1], dd = next[k];
            // Where a corner collapses in one ring or both, the quad shrinks to a triangle or to
            // nothing; the tests drop the flat half, or the whole face.
            if (Area(a, bb, cc) + Area(a, cc, dd) < 1e-6f) continue;
            if (Area(a, bb, cc) < 1e-6f)
                b.AddFlatTriangle(a, cc, dd, out, c);
            else if (Area(a, cc, dd) < 1e-6f)
                b.AddFlatTriangle(a, bb, cc, out, c);
            else
                UpwardQuad(b, a, bb, cc, dd, out, c);
        }
        prev = std::move(next);
    }
    Cap(b, prev, 1.f, c);
}

std::vector<Section> ArchedSections(float z0, float z1, float halfWidth, float floor, float top,
                                    float bevel, const std::vector<float>& axles, float archRadius,
                                    const std::vector<float>& extraZ) {
    std::vector<float> zs = extraZ;
    // Stations every 0.7 m, plus both the caller's knots and eleven per axle, closer together so
    // that the arch looks round. They come in mixed order, hence the sort before sections are
    // made.
    for (float z = z0; z < z1; z += 0.7f) zs.push_back(z);
    zs.push_back(z1);
    for (float a : axles)
        for (int i = 0; i <= 10; ++i) zs.push_back(a - archRadius + archRadius * 0.2f * float(i));
    std::sort(zs.begin(), zs.end());
    std::vector<Section> out;
    for (float z : zs) {
        if (z < z0 || z > z1) continue;
        // Stations nearer than 3 cm to the last one kept are dropped, which also removes
        // duplicates and avoids sliver faces.
        if (!out.empty() && z - out.back().z < 0.03f) continue;
        float bottom = floor;
        for (float a : axles) {
            float dz = z - a;
            // The height of a circle over its centre: with a radius of 0.6, a station 0.36 from
            // the axle lifts the bottom by 0.48. At the radius itself the lift is 0. Where arches
            // overlap, max keeps the higher one.
            if (std::abs(dz) < archRadius)
                bottom = std::max(bottom, floor + std::sqrt(archRadius * archRadius - dz * dz));
        }
        out.push_back({z, halfWidth, bottom, top, bevel});
    }
    return out;
}

void RoundEnds(std::vector<Section>& s, float z0, float z1, float reach, float inset, float drop) {
    for (Section& c : s) {
        // t runs from 0 where the rounding begins to 1 at the end, and its square makes the curve
        // start gently. With z1 = 5 and the default reach, z = 4.85 gives t = 0.5, so the side
        // draws in by a quarter of `inset`. `reach` must not be 0.
        float t = std::max(c.z - (z1 - reach), (z0 + reach) - c.z) / reach;
        if (t <= 0.f) continue;
        c.halfWidth -= inset * t * t;
        c.top -= drop * t * t;
    }
}

void AddBox(MeshBuilder& b, Vector3 centre, Vector3 size, Color c, Quaternion rotation) {
    // Rotation is applied first, so the box turns about its own centre and not about the mesh's
    // origin.
    Matrix4 m = glm::translate(Matrix4(1.f), centre) * glm::mat4_cast(rotation);
    b.Append(*Primitives::Box(size), m, c);
}

void AddPane(MeshBuilder& b, Vector3 a, Vector3 bb, Vector3 c, Vector3 d, Vector3 facing,
             Color col) {
    b.AddFlatQuad(a, bb, c, d, facing, col);
}

MeshPtr WheelMesh(float r, float w, Color rim) {
    struct P {
        float x, rad;
        Color c;
    };
    const Color tyre = Color::Hex(0x202226), hub = Color::Hex(0xd0d4d8);
    const float h = w * 0.5f, ch = std::min(0.07f, r * 0.15f);
    // Radius against x, from the axle on the inner side, over the tread and back to the axle on
    // the rim side. The order matters, because the outward direction below is worked out from it.
    // Each band takes the colour of its first point, so the tyre's colour reaches in to 0.74 r.
    const std::vector<P> profile = {
        {-h, 0.f, tyre},
        {-h, r * 0.7f, tyre},
        {-h, r - ch, tyre},
        {-h + ch, r, tyre},
        {h - ch, r, tyre},
        {h, r - ch, tyre},
        {h, r * 0.74f, rim},
        {h - 0.04f, r * 0.66f, rim},
        {h - 0.05f, r * 0.32f, rim},
        {h - 0.02f, r * 0.26f, hub},
        {h, r * 0.18f, hub},
        {h, 0.f, hub},
    };
    const int seg = 14;
    MeshBuilder b;
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const P &p0 = profile[k], &p1 = profile[k + 1];
        float dx = p1.x - p0.x, dr = p1.rad - p0.rad;
        for (int i = 0; i < seg; ++i) {
            float a0 = 2.f * Mathf::PI * float(i) / float(seg),
                  a1 = 2.f * Mathf::PI * float(i + 1) / float(seg), am = (a0 + a1) * 0.5f;
            auto at = [](float x, float rad, float a) {
                return Vector3(x, rad * std::cos(a), rad * std::sin(a));
            };
            Vector3 a = at(p0.x, p0.rad, a0), bb = at(p0.x, p0.rad, a1), c = at(p1.x, p1.rad, a1),
                    d = at(p1.x, p1.rad, a0);
            // The profile's outward side, (-dr, dx) in (x, radius), turned to the mid angle.
            Vector3 facing = Vector3(-dr, 0, 0) + Vector3(0, std::cos(am), std::sin(am)) * dx;
            // At the axle two corners of the quad fall together, so the first and last bands are
            // triangles.
            if (p0.rad <= 0.f)
                b.AddFlatTriangle(a, c, d, facing, p0.c);
            else if (p1.rad <= 0.f)
                b.AddFlatTriangle(a, bb, c, facing, p0.c);
            else
                b.AddFlatQuad(a, bb, c, d, facing, p0.c);
        }
    }
    return b.Build();
}

GameObject* Wheel(GameObject* parent, const std::string& name, const MeshPtr& mesh, Vector3 centre,
                  bool leftSide) {
    // One material serves all wheels, since tyre, rim and hub get their colours from the mesh's
    // vertices.
    static MaterialPtr white = Paint("Wheel", Color::White(), 0.3f);
    // Under the body's own shadow: no need to cast one.
    GameObject* g = Part(parent, name, mesh, white, centre, false);
    if (leftSide) g->transform().SetLocalRotation(Quat::Euler(0, 180, 0));
    return g;
}

GameObject* Part(GameObject* parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
                 Vector3 at, bool castShadows) {
    GameObject* g = MeshObject(parent, name, std::move(mesh), std::move(material), at);
    g->GetComponent<MeshRenderer>()->castShadows = castShadows;
    return g;
}
} // namespace ModelKit
