/*
 * Builds a road vehicle of a given shape, size and paint as a tree of game objects. Build derives
 * wheel, floor and window-line heights from the shape, fills separate builders for painted body,
 * glass and details in one case per shape, then adds the lamps and wheels common to all of them.
 * Sloping outlines are lists of knots: Profiled bends the top of existing sections to such a list,
 * and Sweep makes new sections from one. Two sets of lamps are left switched off, one group for
 * the night and separate objects for the driver's signals. Glow materials and the beam mesh are
 * statics shared by all vehicles.
 */
#include "content/models/CarModels.h"
#include "content/models/ModelKit.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include <algorithm>

namespace CarModels {
namespace {
using namespace ModelKit;

// One knot of an outline. Lists must run in rising z, from tail to nose, because TopAt searches
// them in that order and Sweep takes the first and last as the ends.
struct Profile {
    float z, top; // the cabin's or body's top line, front to back given in z
};

// Top of a piecewise-linear profile at z.
float TopAt(const std::vector<Profile>& p, float z) {
    // Outside the knots the end heights simply continue. Inside, the first knot at or beyond z is
    // used, so z is greater than the knot before it and the division below cannot be by zero.
    if (z <= p.front().z) return p.front().top;
    for (size_t i = 1; i < p.size(); ++i)
        if (z <= p[i].z)
            return Mathf::Lerp(p[i - 1].top, p[i].top, (z - p[i - 1].z) / (p[i].z - p[i - 1].z));
    return p.back().top;
}

// Changes only the tops, at the z values already present. A knot with no section on it would have
// its corner cut off, which is why callers also hand their inner knots to ArchedSections.
std::vector<Section> Profiled(const std::vector<Section>& base, const std::vector<Profile>& p) {
    std::vector<Section> out = base;
    for (Section& s : out) s.top = TopAt(p, s.z);
    return out;
}

// Sections at every profile knot and every 0.5 m between.
std::vector<Section> Sweep(const std::vector<Profile>& p, float halfWidth, float bottom,
                           float bevel) {
    std::vector<float> zs;
    for (const Profile& k : p) zs.push_back(k.z);
    // Starts on the first knot, so that value is always in the list twice; the spacing test below
    // removes the repeat. Knots at -1.35, -0.765, 0.27 and 0.99 end up as eight sections.
    for (float z = p.front().z; z < p.back().z; z += 0.5f) zs.push_back(z);
    std::sort(zs.begin(), zs.end());
    std::vector<Section> out;
    for (float z : zs)
        if (out.empty() || z - out.back().z > 0.03f)
            out.push_back({z, halfWidth, bottom, TopAt(p, z), bevel});
    return out;
}

// Lamp materials are unlit so that their colour does not depend on the light falling on the
// vehicle.
MaterialPtr GlowMaterial(const char* name, unsigned rgb, float glow) {
    MaterialPtr m = Lamp(name, Color::Hex(rgb), glow);
    m->unlit = true;
    return m;
}

// Lamps the driver works (CarLamps), all off: brake lamps over the tail
// lamps, reversing lamps inboard of them, an indicator at each corner and on
// each flank. `hw` and `h` are the half width and half length.
void DriverLamps(GameObject* root, float hw, float h, float lampY) {
    static MaterialPtr brake = GlowMaterial("CarBrakeGlow", 0xff1410, 2.4f),
                       reverse = GlowMaterial("CarReverseGlow", 0xf2f4ff, 2.f),
                       amber = GlowMaterial("CarIndicatorGlow", 0xffa010, 2.2f);
    MeshBuilder brakes, reversing, indicators[2];
    for (float side : {-1.f, 1.f}) {
        // Slightly larger than the tail lamp's glow and 0.01 further out, so a lit brake lamp
        // hides the tail lamp behind it.
        AddBox(brakes, {side * (hw - 0.22f), lampY + 0.02f, -h - 0.035f}, {0.3f, 0.14f, 0.02f});
        AddBox(reversing, {side * (hw - 0.5f), lampY + 0.02f, -h - 0.03f}, {0.12f, 0.1f, 0.02f});
        MeshBuilder& ind = indicators[side < 0 ? 0 : 1];
        AddBox(ind, {side * (hw - 0.05f), lampY, h + 0.03f}, {0.1f, 0.1f, 0.02f});
        AddBox(ind, {side * (hw - 0.2f), lampY + 0.15f, -h - 0.03f}, {0.16f, 0.08f, 0.02f});
        AddBox(ind, {side * (hw + 0.01f), lampY, h - 0.25f}, {0.02f, 0.08f, 0.14f});
    }
    const std::pair<const char*, MeshBuilder*> driven[] = {{"BrakeLamps", &brakes},
                                                           {"ReverseLamps", &reversing},
                                                           {"IndicatorLeft", &indicators[0]},
                                                           {"IndicatorRight", &indicators[1]}};
    for (const auto& [lampName, mesh] : driven) {
        // The material is chosen by which builder the entry points to; both indicators fall
        // through to amber. A new lamp added to the list needs its own test here or it will be
        // amber too.
        const MaterialPtr& m = mesh == &brakes ? brake : mesh == &reversing ? reverse : amber;
        if (GameObject* g = Part(root, lampName, mesh->Build(), m, Vec3::zero, false))
            g->SetActive(false);
    }
}

// Tip at the origin, far ring 9 ahead and 0.6 lower. The downward slant is in the mesh itself, so
// the beam needs no rotation when placed.
MeshPtr Beam() {
    MeshBuilder b;
    const int seg = 8;
    const float len = 9.f, rad = 1.8f;
    for (int i = 0; i < seg; ++i) {
        float a0 = 2.f * Mathf::PI * float(i) / float(seg),
              a1 = 2.f * Mathf::PI * float(i + 1) / float(seg);
        Vector3 p0(std::cos(a0) * rad, std::sin(a0) * rad * 0.5f - 0.6f, len),
            p1(std::cos(a1) * rad, std::sin(a1) * rad * 0.5f - 0.6f, len);
        Vector3 mid = (p0 + p1) * 0.5f;
        // Adding 0.6 takes the slant back out, so the direction points away from the ring's own
        // centre and not from the lamp's height.
        b.AddFlatTriangle(Vec3::zero, p0, p1, Vector3(mid.x, mid.y + 0.6f, 0.f));
    }
    return b.Build();
}
} // namespace

// The size is width, height and length in x, y and z. The wheels stand on y = 0 and the model is
// centred on the origin in x and z.
GameObject* Build(const std::string& name, Shape shape, Vector3 size, Color paint,
                  GameObject* parent) {
    const float W = size.x, H = size.y, L = size.z, hw = W * 0.5f, h = L * 0.5f;
    const float r = shape == Shape::Truck ? 0.48f : shape == Shape::Van ? 0.36f : 0.33f;
    const float floor = shape == Shape::Truck ? 0.42f : 0.24f;
    // Makes the arch end 0.07 above the tyre whatever the shape. For a saloon it is 0.66 - 0.24 +
    // 0.07 = 0.49, so the arch tops out at 0.73 over a wheel 0.66 high.
    const float arch = 2.f * r - floor + 0.07f;
    const float front = h - L * 0.2f, rear = -h + L * 0.2f;
    const float belt = shape == Shape::Van     ? H * 0.5f
                       : shape == Shape::Truck ? H * 0.42f
                                               : H * 0.58f;
    GameObject* root = GameObject::Create(name, parent);
    MeshBuilder body, cabin, details;

    std::vector<Section> lower = ArchedSections(-h, h, hw, floor, belt, 0.14f, {front, rear}, arch);
    float cabinFront = h, cabinTopFront = H;
    switch (shape) {
    case Shape::Saloon:
    case Shape::Hatchback: {
        // Bonnet and boot slope down a little towards the ends.
        lower =
            Profiled(ArchedSections(-h, h, hw, floor, belt, 0.14f, {front, rear}, arch,
                                    {-h + 0.5f, h - 1.1f}),
                     {{-h, belt - 0.06f}, {-h + 0.5f, belt}, {h - 1.1f, belt}, {h, belt - 0.12f}});
        RoundEnds(lower, -h, h, 0.35f, 0.1f, 0.04f);
        AddLoft(body, lower);
        const bool hatch = shape == Shape::Hatchback;
        // A hatchback's glass runs back almost to the tail, while a saloon's stops at -0.3L and
        // leaves a boot. At length 4.5 that is -2.13 against -1.35, with the tail at -2.25.
        std::vector<Profile> top = {{hatch ? -h + 0.12f : -L * 0.3f, belt + 0.05f},
                                    {hatch ? -h + 0.3f : -L * 0.17f, H},
                                    {L * 0.06f, H},
                                    {L * 0.22f, belt + 0.04f}};
        // The glass starts 0.03 below the window line, sunk into the body so that no gap shows
        // along the join.
        AddLoft(cabin, Sweep(top, hw - 0.1f, belt - 0.03f, 0.2f));
        // The roof and the middle pillars in paint over the glazing.
        float r0 = top[1].z + 0.06f, r1 = top[2].z - 0.06f;
        AddBox(body, {0, H + 0.005f, (r0 + r1) * 0.5f}, {W - 0.5f, 0.05f, r1 - r0});
        for (float side : {-1.f, 1.f})
            AddBox(body, {side * (hw - 0.14f), (belt + H) * 0.5f, (r0 + r1) * 0.5f - 0.1f},
                   {0.08f, H - belt, 0.12f});
        cabinFront = top[3].z;
        cabinTopFront = belt;
        break;
    }
    case Shape::Van: {
        // The van is one full-height shell whose nose is shaped by this outline: level roof, raked
        // screen, then a short bonnet.
        std::vector<Profile> top = {
            {-h, H}, {h - 1.25f, H}, {h - 0.5f, belt + 0.15f}, {h, belt - 0.05f}};
        std::vector<float> knots;
        for (const Profile& k : top) knots.push_back(k.z);
        std::vector<Section> shell =
            Profiled(ArchedSections(-h, h, hw, floor, H, 0.2f, {front, rear}, arch, knots), top);
        RoundEnds(shell, -h, h, 0.3f, 0.08f, 0.03f);
        AddLoft(body, shell);
        // Cab glazing: side windows and the raked windscreen.
        for (float side : {-1.f, 1.f}) {
            // The side glass ends at h - 1.3, just behind the point where the roof starts to fall
            // at h - 1.25, so its upper edge stays below the roof line.
            float x = side * (hw + 0.01f), z0 = h - 2.1f, z1 = h - 1.3f;
            AddPane(cabin, {x, belt + 0.1f, z0}, {x, H - 0.18f, z0}, {x, H - 0.18f, z1},
                    {x, belt + 0.1f, z1}, {side, 0, 0});
        }
        Vector3 a{0, H - 0.08f, h - 1.2f}, c{0, belt + 0.22f, h - 0.55f};
        // Swapping the two differences and turning one sign gives a vector at right angles to the
        // rake, pointing up and forward. The pane is lifted 0.012 along it to keep clear of the
        // paint.
        Vector3 n = glm::normalize(Vector3(0, c.z - a.z, a.y - c.y)) * 0.012f;
        AddPane(cabin, Vector3(-hw + 0.16f, c.y, c.z) + n, Vector3(-hw + 0.16f, a.y, a.z) + n,
                Vector3(hw - 0.16f, a.y, a.z) + n, Vector3(hw - 0.16f, c.y, c.z) + n, {0, 1, 1});
        cabinFront = h - 0.5f;
        cabinTopFront = belt;
        break;
    }
    case Shape::Truck: {
        // A cab in paint ahead of a pale cargo box.
        const float cabH = H * 0.8f, boxFront = h - 2.35f;
        // Starts 0.1 ahead of the cargo box to leave a visible gap, and is given only the front
        // axle because the rear one lies under the box.
        std::vector<Section> cab =
            ArchedSections(boxFront + 0.1f, h, hw - 0.05f, floor, cabH, 0.25f, {front}, arch);
        RoundEnds(cab, boxFront + 0.1f, h, 0.3f, 0.08f, 0.05f);
        AddLoft(body, cab);
        std::vector<Section> box =
            ArchedSections(-h, boxFront, hw, floor + 0.35f, H, 0.06f, {}, arch);
        AddLoft(details, box, Color::Hex(0xeceff1));
        // The chassis runs from the tail to the front of the box, and its top at floor + 0.35 is
        // exactly where the box begins.
        AddBox(details, {0, floor + 0.2f, (boxFront - h) * 0.5f}, {W - 0.4f, 0.3f, boxFront + h},
               Color::Hex(0x303338));
        for (float side : {-1.f, 1.f}) {
            float x = side * (hw - 0.04f), z0 = h - 1.7f, z1 = h - 1.1f;
            AddPane(cabin, {x, cabH * 0.62f, z0}, {x, cabH - 0.15f, z0}, {x, cabH - 0.15f, z1},
                    {x, cabH * 0.62f, z1}, {side, 0, 0});
        }
        AddPane(cabin, {-hw + 0.2f, cabH * 0.6f, h + 0.005f},
                {-hw + 0.2f, cabH - 0.15f, h + 0.005f}, {hw - 0.2f, cabH - 0.15f, h + 0.005f},
                {hw - 0.2f, cabH * 0.6f, h + 0.005f}, {0, 0, 1});
        cabinFront = h;
        cabinTopFront = cabH * 0.6f;
        break;
    }
    }
    (void)cabinFront;
    (void)cabinTopFront;

    // Bumpers, grille, lamp lenses and mirrors.
    const float lampY = shape == Shape::Truck ? 0.75f : belt - 0.18f;
    AddBox(details, {0, floor + 0.14f, h + 0.02f}, {W - 0.08f, 0.22f, 0.14f}, Color::Hex(0x2b2e33));
    AddBox(details, {0, floor + 0.14f, -h - 0.02f}, {W - 0.08f, 0.22f, 0.14f},
           Color::Hex(0x2b2e33));
    AddBox(details, {0, lampY - 0.02f, h + 0.005f}, {W * 0.38f, 0.14f, 0.04f},
           Color::Hex(0x1e2024));
    for (float side : {-1.f, 1.f}) {
        AddBox(details, {side * (hw - 0.28f), lampY, h - 0.01f}, {0.34f, 0.13f, 0.06f},
               Color::Hex(0xe6e9ee));
        AddBox(details, {side * (hw - 0.22f), lampY + 0.02f, -h + 0.01f}, {0.3f, 0.14f, 0.06f},
               Color::Hex(0x8a1010));
        float my = shape == Shape::Truck ? H * 0.62f : belt + 0.08f;
        float mz = shape == Shape::Van ? h - 1.25f : shape == Shape::Truck ? h - 0.35f : L * 0.2f;
        AddBox(details, {side * (hw + 0.08f), my, mz}, {0.16f, 0.12f, 0.08f}, Color::Hex(0x2b2e33));
    }
    Part(root, "Body", body.Build(), Paint("CarPaint", paint, 0.6f));
    Part(root, "Cabin", cabin.Build(), Glass());
    Part(root, "Details", details.Build(), Paint("CarDetails", Color::White(), 0.4f), Vec3::zero,
         false);

    // Lamps lit after dark.
    GameObject* night = GameObject::Create("NightLights", root);
    static MaterialPtr head = GlowMaterial("CarHeadlampGlow", 0xfff4d8, 1.7f),
                       tail = GlowMaterial("CarTailGlow", 0xff2a1a, 1.2f);
    static MaterialPtr beamMat = [] {
        MaterialPtr m = Paint("CarBeam", Color(1.f, 0.92f, 0.75f, 0.07f), 0.f);
        m->unlit = m->transparent = m->additive = true;
        return m;
    }();
    static MeshPtr beam = Beam();
    MeshBuilder heads, tails;
    for (float side : {-1.f, 1.f}) {
        AddBox(heads, {side * (hw - 0.28f), lampY, h + 0.025f}, {0.3f, 0.1f, 0.02f});
        AddBox(tails, {side * (hw - 0.22f), lampY + 0.02f, -h - 0.025f}, {0.28f, 0.12f, 0.02f});
        Part(night, side < 0 ? "BeamL" : "BeamR", beam, beamMat,
             {side * (hw - 0.28f), lampY, h + 0.05f}, false);
    }
    Part(night, "Headlamps", heads.Build(), head, Vec3::zero, false);
    Part(night, "TailLamps", tails.Build(), tail, Vec3::zero, false);
    night->SetActive(false);

    MeshPtr wheel = WheelMesh(r, shape == Shape::Truck ? 0.34f : 0.24f, Color::Hex(0xaab2bb));
    // The truck's extra 0.05 makes up for its wider wheel: 0.25 - 0.17 and 0.2 - 0.12 both leave
    // the outer face 0.08 inside the body side.
    const float wx = hw - 0.2f - (shape == Shape::Truck ? 0.05f : 0.f);
    Wheel(root, "Wheel_FL", wheel, {-wx, r, front}, true);
    Wheel(root, "Wheel_FR", wheel, {wx, r, front}, false);
    Wheel(root, "Wheel_RL", wheel, {-wx, r, rear}, true);
    Wheel(root, "Wheel_RR", wheel, {wx, r, rear}, false);
    DriverLamps(root, hw, h, lampY);
    return root;
}
} // namespace CarModels
