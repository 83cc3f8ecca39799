/*
 * Turns a bus description into a tree of game objects, with geometry computed here from boxes,
 * panes and lofted sections. ForIndex joins a row of a local table to the catalogue entry of the
 * same index. Build asks MakeLayout for axle, door and window positions and passes that one layout
 * to the helpers, so arches, stripes, panes and door leaves agree. Each mesh builder is filled
 * before it goes to Part, and the order of those calls sets the order of the children under the
 * root. Lamp, display and beam materials are function statics shared by all buses, while the
 * window material is made anew for each bus.
 */
#include "content/models/BusModels.h"
#include "app/BusCatalogue.h"
#include "content/models/ModelKit.h"
#include "effects/BusDoors.h"
#include "effects/LampsAtNight.h"
#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include <algorithm>

namespace BusModels {
namespace {
using namespace ModelKit;

// The part of a look that ForIndex does not take from the catalogue. Rows of kShapes are found
// with the same index as BusAt, so a row moved here without its catalogue entry would give a bus
// the wrong body.
struct Shape {
    Kind kind;
    unsigned trim, roof;
    float height;
};
// By garage index, in the catalogue's order.
const Shape kShapes[] = {
    {Kind::LowFloor, 0x2b2f36, 0xf4f4f0, 3.1f},      {Kind::Electric, 0xf2f5f8, 0xf2f5f8, 3.15f},
    {Kind::School, 0x1b1b1b, 0xf5b400, 3.0f},        {Kind::Coach, 0xf0f3f5, 0xf0f3f5, 3.55f},
    {Kind::DoubleDecker, 0xf1e3c0, 0xd8332a, 4.35f}, {Kind::Trekker, 0x2f3236, 0x6b7480, 3.45f},
    {Kind::Articulated, 0xe9e6f2, 0xd9dee2, 3.15f},
};

// Half of the 2.55 width shared by all kinds. Stripes, panes, lamps, doors and wheels are placed
// as offsets from it, so they follow a change here.
constexpr float kHalfWidth = 1.275f;
constexpr float kFloor = 0.32f;     // underside of the skirt
// The arch tops out at 0.32 + 0.8 = 1.12, and a wheel of radius 0.5 standing on the ground at 1.0,
// which leaves 0.12 between them. A larger wheel or a lower skirt eats into that gap.
constexpr float kArchRadius = 0.8f; // wheel arches, centred at the skirt line
constexpr float kWheelWidth = 0.34f;

// Positions in the model's own space: z runs forward from the middle of the bus, y up from the
// ground. Decks are listed from the bottom up; Build reads the first one for any kind and the
// second one for the double-decker, so MakeLayout has to supply them.
struct Layout {
    float half, height, bevel;
    float front, rear; // axles of the physics
    std::vector<float> axles;
    std::vector<std::pair<float, float>> doors; // z ranges on the right (+X) side
    std::vector<std::pair<float, float>> decks; // window bands, y ranges
    float joint = 0.f;                          // articulated: z of the bellows
};

// With a length of 12, half is 6, front is 6 - 2.64 = 3.36 and rear is -(6 - 3.24) = -2.76. The
// bevel has no default, so a new kind needs a case of its own that sets it together with the doors
// and decks.
Layout MakeLayout(const Look& k) {
    Layout l;
    l.half = k.length * 0.5f;
    l.height = k.height;
    l.front = l.half - k.length * 0.22f;
    l.rear = -(l.half - k.length * 0.27f);
    l.axles = {l.front, l.rear};
    const float H = k.height, h = l.half;
    switch (k.kind) {
    case Kind::LowFloor:
    case Kind::Electric:
        l.bevel = 0.28f;
        // Front doors are measured back from the nose and move with the length, while the middle
        // door stays put around the centre. With half at 6 the front door spans 4.55 to 5.75.
        l.doors = {{h - 1.45f, h - 0.25f}, {-0.7f, 0.55f}};
        l.decks = {{1.22f, H - 0.38f}};
        break;
    case Kind::School:
        l.bevel = 0.3f;
        l.doors = {{h - 3.0f, h - 2.15f}};
        l.decks = {{1.45f, H - 0.5f}};
        break;
    case Kind::DoubleDecker:
        l.bevel = 0.42f;
        l.doors = {{h - 1.45f, h - 0.25f}, {-0.9f, 0.3f}};
        l.decks = {{1.2f, 2.15f}, {2.75f, H - 0.45f}};
        break;
    case Kind::Coach:
        l.bevel = 0.45f;
        l.doors = {{h - 1.35f, h - 0.35f}};
        l.decks = {{1.55f, H - 0.4f}};
        break;
    case Kind::Articulated:
        l.bevel = 0.28f;
        l.joint = 0.6f;
        // The middle axle's arch reaches from 1.1 to 2.7, just inside the front half of the body,
        // which Build starts at 0.6 + 0.45 = 1.05. Change the joint and this axle together, or the
        // end of the shell may run into the arch.
        l.axles = {l.front, 1.9f, l.rear};
        l.doors = {{h - 1.45f, h - 0.25f}, {-2.3f, -1.1f}};
        l.decks = {{1.22f, H - 0.38f}};
        break;
    case Kind::Trekker:
        l.bevel = 0.3f;
        // The third axle trails by 1.25, less than two arch radii, so the last two arches overlap
        // between rear - 0.8 and rear - 0.45.
        l.axles = {l.front, l.rear, l.rear - 1.25f};
        l.doors = {{h - 1.35f, h - 0.35f}};
        l.decks = {{1.45f, H - 0.42f}};
        break;
    }
    return l;
}

// True when a span comes within 0.08 of a door. Callers test the right side only, since that is
// where the door ranges apply.
bool InDoor(const Layout& l, float z0, float z1) {
    for (auto [a, b] : l.doors)
        if (z1 > a - 0.08f && z0 < b + 0.08f) return true;
    return false;
}

bool OverArch(const Layout& l, float z0, float z1, float y0) {
    // Arches stop mattering 0.02 above their top, at 1.14: a stripe starting at 1.02 is broken at
    // each wheel, one starting at 1.32 runs straight over them.
    if (y0 > kFloor + kArchRadius + 0.02f) return false;
    for (float a : l.axles)
        if (z1 > a - kArchRadius && z0 < a + kArchRadius) return true;
    return false;
}

// Builds one stretch of body, so the articulated bus can call it twice. The extra end sections are
// appended out of order, hence the sort; rounding comes last so that it works on the final list.
void Shell(MeshBuilder& b, const Layout& l, float z0, float z1, float top) {
    std::vector<Section> s =
        ArchedSections(z0, z1, kHalfWidth, kFloor, top, l.bevel, l.axles, kArchRadius);
    // Extra sections near the ends carry the rounding.
    for (float z : {z0 + 0.1f, z0 + 0.2f, z1 - 0.2f, z1 - 0.1f})
        s.push_back({z, kHalfWidth, kFloor, top, l.bevel});
    std::sort(s.begin(), s.end(), [](const Section& a, const Section& c) { return a.z < c.z; });
    // Needs rising z. Each section is compared with the last one kept, so of two closer than 0.03
    // the one further forward is dropped, and the loft gets no sliver between them.
    s.erase(std::unique(s.begin(), s.end(),
                        [](const Section& a, const Section& c) { return c.z - a.z < 0.03f; }),
            s.end());
    RoundEnds(s, z0, z1);
    AddLoft(b, s);
}

// A band along both sides (livery stripe, rub rail), split around doors on
// the right and around the wheel arches it would cross.
void SideBand(MeshBuilder& b, const Layout& l, float y0, float y1, float z0, float z1,
              float out = 0.008f) {
    std::vector<float> cuts = {z0, z1};
    // Passing the axle as both ends always meets its own arch, so this call really asks only
    // whether the band is low enough to be cut.
    for (float a : l.axles)
        if (OverArch(l, a, a, y0)) cuts.insert(cuts.end(), {a - kArchRadius, a + kArchRadius});
    std::sort(cuts.begin(), cuts.end());
    for (float side : {-1.f, 1.f}) {
        const float x = side * (kHalfWidth + out);
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            // Clamping turns a piece that lies outside z0 to z1 into one of negative length, which
            // the next test discards. That test also looks at each piece on its own, so
            // overlapping arches need no special care.
            float a = std::max(cuts[i], z0), c = std::min(cuts[i + 1], z1);
            if (c - a < 0.1f || OverArch(l, a + 0.05f, c - 0.05f, y0)) continue;
            // Doors break the band on the right.
            std::vector<std::pair<float, float>> runs = {{a, c}};
            if (side > 0.f)
                for (auto [d0, d1] : l.doors) {
                    // Each door works on the runs left by the doors before it, so one stretch can
                    // be split several times. A run from 0 to 5 with a door from -0.7 to 0.55
                    // loses its start and becomes 0.6 to 5.
                    std::vector<std::pair<float, float>> next;
                    for (auto [r0, r1] : runs) {
                        if (d1 <= r0 || d0 >= r1) {
                            next.push_back({r0, r1});
                            continue;
                        }
                        if (d0 - 0.05f > r0) next.push_back({r0, d0 - 0.05f});
                        if (d1 + 0.05f < r1) next.push_back({d1 + 0.05f, r1});
                    }
                    runs = next;
                }
            for (auto [r0, r1] : runs)
                AddPane(b, {x, y0, r0}, {x, y1, r0}, {x, y1, r1}, {x, y0, r1}, {side, 0, 0});
        }
    }
}

// Window panes along both sides for one deck, with pillars between them.
void SideWindows(MeshBuilder& b, const Layout& l, float y0, float y1, float z0, float z1,
                 float pane, bool doors) {
    const float gap = 0.12f;
    // Rounding the count down makes panes at least as wide as asked, unless the span is too short
    // for one. A span of 11.25 with pane 1.3 gives 11.37 / 1.3, so 8 panes on a step of about
    // 1.42. Adding one gap to the span makes the last pane end exactly at z1.
    int n = std::max(1, int((z1 - z0 + gap) / pane));
    float step = (z1 - z0 + gap) / float(n);
    for (float side : {-1.f, 1.f}) {
        const float x = side * (kHalfWidth + 0.012f);
        for (int i = 0; i < n; ++i) {
            float a = z0 + float(i) * step, c = a + step - gap;
            // A pane that touches a door is dropped whole, not trimmed, so the pillars keep their
            // even spacing.
            if (doors && side > 0.f && InDoor(l, a, c)) continue;
            AddPane(b, {x, y0, a}, {x, y1, a}, {x, y1, c}, {x, y0, c}, {side, 0, 0});
        }
    }
}

// The corners go from sill to head first, as in the side panes. The cabin texture relies on that
// order to stay upright.
void FrontPane(MeshBuilder& b, float z, float halfX, float y0, float y1, Color c = Color::White()) {
    AddPane(b, {-halfX, y0, z}, {-halfX, y1, z}, {halfX, y1, z}, {halfX, y0, z}, {0, 0, 1}, c);
}
void RearPane(MeshBuilder& b, float z, float halfX, float y0, float y1) {
    AddPane(b, {-halfX, y0, z}, {-halfX, y1, z}, {halfX, y1, z}, {halfX, y0, z}, {0, 0, -1});
}

// An open cone with its tip at the origin, widening along +Z to a flattened ring. Length 16 and
// radius 3.2 give a far end 6.4 wide and about 3.5 high. The last argument is the direction out
// from the axis, which tells each triangle its outer side.
MeshPtr BeamCone(float length, float radius) {
    MeshBuilder b;
    const int seg = 10;
    for (int i = 0; i < seg; ++i) {
        float a0 = 2.f * Mathf::PI * float(i) / float(seg),
              a1 = 2.f * Mathf::PI * float(i + 1) / float(seg);
        Vector3 p0(std::cos(a0) * radius, std::sin(a0) * radius * 0.55f, length),
            p1(std::cos(a1) * radius, std::sin(a1) * radius * 0.55f, length);
        Vector3 mid = (p0 + p1) * 0.5f;
        b.AddFlatTriangle(Vec3::zero, p0, p1, Vector3(mid.x, mid.y, 0.f));
    }
    return b.Build();
}

// Made on the first call and then shared, so changing it for one bus changes the beams of every
// bus.
MaterialPtr BeamMaterial() {
    static MaterialPtr m = [] {
        MaterialPtr beam = Paint("HeadlightBeam", Color(1.f, 0.93f, 0.75f, 0.09f), 0.f);
        beam->unlit = true;
        beam->transparent = true;
        beam->additive = true;
        return beam;
    }();
    return m;
}

// Returns the group already switched off; lamps hung under it later are shown or hidden through
// this one object.
GameObject* LampGroup(GameObject* root, const char* name) {
    GameObject* g = GameObject::Create(name, root);
    g->SetActive(false);
    return g;
}

// The yaw takes the sign of the side, so the two beams mirror each other. Cone and spot light sit
// on the same object and stay aligned. The cone mesh is built once, on the first call.
void Headlights(GameObject* lights, float z, float y, float x) {
    static MeshPtr beam = BeamCone(16.f, 3.2f);
    for (float side : {-1.f, 1.f}) {
        GameObject* g = GameObject::Create(side < 0 ? "BeamL" : "BeamR", lights);
        g->transform().SetLocalPosition({side * x, y, z + 0.05f});
        g->transform().SetLocalRotation(Quat::Euler(4, side * 4.f, 0));
        Part(g, "Cone", beam, BeamMaterial(), Vec3::zero, false);
        auto* spot = g->AddComponent<Light>();
        spot->type = Light::Type::Spot;
        spot->color = Color::Hex(0xfff1d6);
        spot->intensity = 3.f;
        spot->range = 32.f;
        spot->spotAngle = 55.f;
    }
}
} // namespace

Look ForIndex(int index) {
    // The index is corrected before either lookup, so shape and catalogue entry always belong to
    // the same bus.
    if (index < 0 || index >= kBusCount) index = 0;
    const Shape& sh = kShapes[index];
    const BusProfile& bus = BusAt(index);
    return {sh.kind,  Color::Hex(bus.paint), Color::Hex(sh.trim), Color::Hex(sh.roof), bus.length,
            sh.height};
}

// Child names and their order are part of the contract in the header, so new parts must not be
// slipped in between the existing ones without checking who relies on it.
GameObject* Build(const Look& k, const std::string& name, GameObject* parent) {
    const Layout l = MakeLayout(k);
    const float h = l.half, H = l.height, hw = kHalfWidth;
    const bool decker = k.kind == Kind::DoubleDecker;
    const bool coach = k.kind == Kind::Coach || k.kind == Kind::Trekker;
    GameObject* root = GameObject::Create(name, parent);

    // The painted shell; the articulated bus in two halves.
    MeshBuilder shell;
    if (k.kind == Kind::Articulated) {
        // The halves end at 0.05 and start again at 1.05, leaving a gap of 1 for the bellows ribs
        // added further down.
        Shell(shell, l, -h, l.joint - 0.55f, H);
        Shell(shell, l, l.joint + 0.45f, h, H);
    } else if (k.kind == Kind::School) {
        Shell(shell, l, -h, h - 1.9f, H);
        // The bonnet ahead of the windscreen.
        Layout hood = l;
        hood.bevel = 0.32f;
        // The bonnet starts 0.1 behind the saloon's front end, so the two volumes overlap and no
        // gap shows at the windscreen.
        std::vector<Section> s = ArchedSections(h - 2.0f, h, hw - 0.2f, kFloor + 0.1f, 1.75f,
                                                hood.bevel, {l.front}, kArchRadius);
        RoundEnds(s, h - 2.0f, h);
        AddLoft(shell, s);
    } else {
        Shell(shell, l, -h, h, H);
    }
    Part(root, "Body", shell.Build(), Paint("BusPaint", k.paint, 0.55f));

    // Livery: a roof cap and stripes in the trim colour.
    MeshBuilder trim;
    // The plane of the windscreen. On the school bus it lies 1.9 behind the nose, so anything
    // meant for the nose has to add that distance back.
    const float frontZ = k.kind == Kind::School ? h - 1.9f : h;
    if (k.kind == Kind::School) {
        for (float y : {0.78f, 1.02f, 1.32f}) SideBand(trim, l, y, y + 0.07f, -h + 0.3f, h - 2.2f);
    } else {
        // Placed just below the windows. On the low-floor bus that is 1.08, so the arches break
        // the stripe; on the coach it is 1.41, which clears them.
        float y = l.decks.front().first - 0.14f;
        SideBand(trim, l, y, y + 0.1f, -h + 0.3f, frontZ - 0.3f);
        if (coach) SideBand(trim, l, 0.55f, 0.85f, -h + 0.3f, frontZ - 0.3f);
        // Skirt in the trim colour on city buses.
        if (!coach) SideBand(trim, l, kFloor + 0.02f, kFloor + 0.2f, -h + 0.3f, frontZ - 0.3f);
    }
    // Twice the bevel is taken off the width to keep the cap on the flat of the roof; its
    // underside sinks 0.005 into the shell.
    AddBox(trim, {0, H + 0.005f, 0}, {hw * 2.f - l.bevel * 2.f - 0.1f, 0.02f, 2.f * h - 0.8f},
           k.roof);
    Part(root, "Trim", trim.Build(), Paint("BusTrim", k.trim, 0.5f), Vec3::zero, false);

    // Glazing.
    MeshBuilder glass;
    for (size_t d = 0; d < l.decks.size(); ++d) {
        auto [y0, y1] = l.decks[d];
        float z1 = frontZ - (d == 0 && !coach ? 0.3f : 0.55f);
        // Only the lower deck leaves out panes for doors; the upper deck's glass runs on above
        // them.
        SideWindows(glass, l, y0, y1, -h + 0.45f, z1, coach ? 1.7f : 1.3f, d == 0);
    }
    // The school bus's windscreen starts at 1.85 to clear its bonnet, which tops out at 1.75. The
    // double-decker's lower one stops at the top of the first deck, and a second pane covers the
    // upper deck.
    const float ws0 = k.kind == Kind::School ? 1.85f : coach ? 1.2f : 1.0f;
    const float ws1 = decker ? l.decks.front().second : H - 0.48f;
    FrontPane(glass, frontZ + 0.01f, hw - 0.16f, ws0, ws1);
    if (decker) FrontPane(glass, frontZ + 0.01f, hw - 0.2f, l.decks[1].first, l.decks[1].second);
    RearPane(glass, -h - 0.01f, hw - 0.28f, decker ? l.decks[1].first : 1.55f, H - 0.42f);
    // Its own glazing, so the saloon lights can glow through it after dark:
    // every pane runs its texture's u up from the sill, so the cabin seen
    // through it has its seat backs low and its ceiling lamps high.
    MaterialPtr glazing = std::make_shared<Material>(*Glass());
    glazing->name = "BusGlazing";
    Part(root, "Windows", glass.Build(), glazing, Vec3::zero, false);
    auto* saloon = root->AddComponent<LampsAtNight>();
    saloon->glowing = {glazing};
    saloon->glow = Color(0.45f, 0.42f, 0.36f);

    // Bumpers, mirrors and the roof kit.
    MeshBuilder details;
    AddBox(details, {0, 0.52f, frontZ + (k.kind == Kind::School ? 1.92f : 0.02f)},
           {hw * 2.f - 0.05f, 0.34f, 0.18f});
    AddBox(details, {0, 0.52f, -h - 0.03f}, {hw * 2.f - 0.05f, 0.34f, 0.18f});
    for (float side : {-1.f, 1.f}) {
        // Mirror on an arm reaching forward from the front corner.
        const float mz = frontZ + 0.05f;
        AddBox(details, {side * (hw + 0.12f), H - 0.55f, mz + 0.1f}, {0.28f, 0.05f, 0.05f});
        AddBox(details, {side * (hw + 0.26f), H - 0.9f, mz + 0.18f}, {0.06f, 0.55f, 0.05f});
        AddBox(details, {side * (hw + 0.3f), H - 1.2f, mz + 0.2f}, {0.12f, 0.42f, 0.2f});
    }
    switch (k.kind) {
    case Kind::LowFloor:
    case Kind::Articulated:
        // Air-conditioning pods.
        AddBox(details, {0, H + 0.14f, -h * 0.2f}, {1.5f, 0.26f, 2.4f}, Color::Hex(0xd8dce0));
        if (k.kind == Kind::Articulated)
            AddBox(details, {0, H + 0.14f, h * 0.55f}, {1.5f, 0.26f, 2.f}, Color::Hex(0xd8dce0));
        break;
    case Kind::Electric:
        // Battery packs and a charging pantograph.
        AddBox(details, {0, H + 0.17f, -h * 0.15f}, {1.9f, 0.32f, h * 1.1f}, Color::Hex(0xe6eaee));
        AddBox(details, {0, H + 0.42f, h * 0.55f}, {1.2f, 0.06f, 0.08f}, Color::Hex(0x3a3d42));
        AddBox(details, {0, H + 0.26f, h * 0.55f}, {0.08f, 0.3f, 0.08f}, Color::Hex(0x3a3d42));
        break;
    case Kind::School:
        // Stop arm.
        AddBox(details, {-hw - 0.06f, 1.6f, h - 2.6f}, {0.04f, 0.45f, 0.45f}, Color::Hex(0xc62828));
        break;
    case Kind::Trekker:
        // Roof rack with luggage, and a bull bar.
        AddBox(details, {0, H + 0.12f, -h * 0.1f}, {2.1f, 0.06f, h * 1.2f}, Color::Hex(0x22262a));
        for (float z : {-h * 0.55f, -h * 0.15f, h * 0.3f})
            AddBox(details, {0.2f, H + 0.38f, z}, {1.3f, 0.45f, 1.4f}, Color::Hex(0x8a6a45));
        AddBox(details, {0, 0.75f, h + 0.2f}, {2.2f, 0.1f, 0.08f}, Color::Hex(0x22262a));
        AddBox(details, {0, 0.5f, h + 0.2f}, {2.3f, 0.1f, 0.08f}, Color::Hex(0x22262a));
        // The Trekker also takes the coach's roof boxes and luggage bays. Bays are tried every 2.3
        // and skipped where they meet an arch: on a two-axle bus of length 12 they would start at
        // -4.8, -2.5, -0.2 and 2.1, and only the one at -0.2 stays.
        [[fallthrough]];
    case Kind::Coach:
        AddBox(details, {0, H + 0.06f, -h * 0.35f}, {0.9f, 0.12f, 0.9f}, Color::Hex(0xb0b6bd));
        AddBox(details, {0, H + 0.06f, h * 0.3f}, {0.9f, 0.12f, 0.9f}, Color::Hex(0xb0b6bd));
        // Luggage bay doors.
        for (float side : {-1.f, 1.f})
            for (float z = -h + 1.2f; z < h - 3.f; z += 2.3f)
                if (!OverArch(l, z, z + 1.9f, 0.5f))
                    AddPane(details, {side * (hw + 0.01f), 0.45f, z},
                            {side * (hw + 0.01f), 1.15f, z}, {side * (hw + 0.01f), 1.15f, z + 1.9f},
                            {side * (hw + 0.01f), 0.45f, z + 1.9f}, {side, 0, 0},
                            Color::Hex(0x9aa0a8));
        break;
    case Kind::DoubleDecker:
        break;
    }
    if (k.kind == Kind::Articulated) {
        // The bellows: dark ribs between the two halves.
        for (int i = 0; i < 6; ++i)
            AddBox(details, {0, (kFloor + H) * 0.5f + 0.05f, l.joint - 0.5f + 0.17f * float(i)},
                   {hw * 2.f - 0.12f - 0.06f * float(i % 2), H - kFloor - 0.15f, 0.13f},
                   Color::Hex(0x2a2c30));
    }
    // Lamp lenses, dark until their lamp group lights them.
    const float lampZ = frontZ + (k.kind == Kind::School ? 1.91f : 0.015f);
    const float lampY = k.kind == Kind::School ? 0.95f : 0.82f;
    for (float side : {-1.f, 1.f}) {
        AddBox(details, {side * (hw - 0.38f), lampY, lampZ}, {0.42f, 0.2f, 0.04f},
               Color::Hex(0xd9dde2));
        // Rear clusters: tail and brake, indicator above, reversing below.
        AddBox(details, {side * (hw - 0.22f), 1.02f, -h - 0.015f}, {0.24f, 0.5f, 0.04f},
               Color::Hex(0xa81c1c));
        AddBox(details, {side * (hw - 0.22f), 1.38f, -h - 0.015f}, {0.24f, 0.18f, 0.04f},
               Color::Hex(0xd88a10));
        AddBox(details, {side * (hw - 0.5f), 0.7f, -h - 0.015f}, {0.18f, 0.14f, 0.04f},
               Color::Hex(0xe8e8e8));
    }
    // The engine grille and the number plate at the back.
    AddBox(details, {0, 0.95f, -h - 0.012f}, {1.4f, 0.55f, 0.03f}, Color::Hex(0x1f2226));
    for (int i = 0; i < 5; ++i)
        AddBox(details, {0, 0.74f + 0.1f * float(i), -h - 0.03f}, {1.34f, 0.025f, 0.02f},
               Color::Hex(0x555a60));
    // Its inner face lies at -h - 0.12, exactly on the outer face of the rear bumper.
    AddBox(details, {0, 0.5f, -h - 0.13f}, {0.52f, 0.12f, 0.02f}, Color::Hex(0xf2d21a));
    Part(root, "Details", details.Build(), Paint("BusDetails", Color::Hex(0x3a3f46), 0.35f),
         Vec3::zero, false);

    // The destination display above the (upper) windscreen.
    MeshBuilder board;
    const float boardY = decker ? l.decks[1].second : ws1;
    // Sits 0.01 ahead of the glass. The upper limit keeps the board at least 0.1 below the roof
    // line.
    FrontPane(board, frontZ + 0.02f, hw - 0.45f, boardY + 0.07f,
              std::min(boardY + 0.34f, H - 0.1f));
    // The route number over the rear window.
    RearPane(board, -h - 0.02f, 0.4f, H - 0.36f, H - 0.12f);
    static MaterialPtr led = [] {
        MaterialPtr m = Lamp("DestinationDisplay", Color::Hex(0xffb300), 0.9f);
        m->texture = "ledboard";
        m->unlit = true;
        return m;
    }();
    Part(root, "Destination", board.Build(), led, Vec3::zero, false);

    // Doors: glazed leaves on the right that slide out and along at stops.
    GameObject* doors = GameObject::Create("Doors", root);
    auto* slide = doors->AddComponent<BusDoors>();
    for (size_t i = 0; i < l.doors.size(); ++i) {
        auto [d0, d1] = l.doors[i];
        // Each door has two leaves of half its length. The leaf mesh is centred on its own origin,
        // so a leaf is placed and slid purely by its transform.
        float leafLen = (d1 - d0) * 0.5f, top = decker ? 2.3f : H - 0.45f;
        MeshBuilder leaf;
        AddBox(leaf, Vec3::zero, {0.04f, top - kFloor - 0.05f, leafLen - 0.02f},
               Color(0.55f, 0.55f, 0.55f));
        AddPane(leaf, {0.025f, -0.9f, -leafLen * 0.4f},
                {0.025f, (top - kFloor) * 0.5f - 0.15f, -leafLen * 0.4f},
                {0.025f, (top - kFloor) * 0.5f - 0.15f, leafLen * 0.4f},
                {0.025f, -0.9f, leafLen * 0.4f}, {1, 0, 0});
        MeshPtr mesh = leaf.Build();
        for (int j = 0; j < 2; ++j) {
            float zc = d0 + leafLen * (float(j) + 0.5f);
            GameObject* g = Part(doors, "Door" + std::to_string(i) + (j ? "B" : "A"), mesh, Glass(),
                                 {hw + 0.02f, (kFloor + top) * 0.5f, zc}, false);
            // Leaves and offsets are matched by position, so they must be pushed in pairs. For a
            // door from -0.7 to 0.55 the leaves sit at about -0.39 and 0.24, and slide 0.53 apart
            // along z after the 0.14 outward shift is included.
            slide->leaves.push_back(Ref<Transform>(&g->transform()));
            slide->openOffsets.push_back({0.14f, 0.f, (j ? 1.f : -1.f) * leafLen * 0.85f});
        }
    }

    // Lamp groups the drivetrain switches.
    GameObject* lights = LampGroup(root, "Lights");
    static MaterialPtr headGlow = Lamp("HeadlampGlow", Color::Hex(0xfff6dc), 1.6f),
                       tailGlow = Lamp("TailGlow", Color::Hex(0xff2a1a), 0.9f),
                       brakeGlow = Lamp("BrakeGlow", Color::Hex(0xff2a1a), 2.2f),
                       reverseGlow = Lamp("ReverseGlow", Color::Hex(0xffffff), 1.5f),
                       amberGlow = Lamp("IndicatorGlow", Color::Hex(0xffa000), 2.f);
    MeshBuilder head, tail, brake, reverse, leftInd, rightInd;
    for (float side : {-1.f, 1.f}) {
        AddBox(head, {side * (hw - 0.38f), lampY, lampZ + 0.01f}, {0.4f, 0.18f, 0.03f});
        // Tail and brake boxes split the red lens between them, 0.78 to 1.02 and 1.03 to 1.25, and
        // stand slightly proud of it so that the lit face covers the dark one.
        AddBox(tail, {side * (hw - 0.22f), 0.9f, -h - 0.03f}, {0.2f, 0.24f, 0.03f});
        AddBox(brake, {side * (hw - 0.22f), 1.14f, -h - 0.035f}, {0.2f, 0.22f, 0.03f});
        AddBox(reverse, {side * (hw - 0.5f), 0.7f, -h - 0.03f}, {0.16f, 0.12f, 0.03f});
        MeshBuilder& ind = side < 0 ? leftInd : rightInd;
        AddBox(ind, {side * (hw - 0.1f), lampY, lampZ + 0.01f}, {0.14f, 0.18f, 0.04f});
        AddBox(ind, {side * (hw - 0.22f), 1.38f, -h - 0.03f}, {0.2f, 0.16f, 0.03f});
        AddBox(ind, {side * (hw + 0.01f), 0.9f, frontZ - 0.9f}, {0.03f, 0.08f, 0.22f});
    }
    Part(lights, "Headlamps", head.Build(), headGlow, Vec3::zero, false);
    Part(lights, "TailLamps", tail.Build(), tailGlow, Vec3::zero, false);
    Headlights(lights, lampZ, lampY, hw - 0.38f);
    Part(LampGroup(root, "BrakeLights"), "Lamps", brake.Build(), brakeGlow, Vec3::zero, false);
    Part(LampGroup(root, "ReverseLights"), "Lamps", reverse.Build(), reverseGlow, Vec3::zero,
         false);
    Part(LampGroup(root, "LeftIndicators"), "Lamps", leftInd.Build(), amberGlow, Vec3::zero, false);
    Part(LampGroup(root, "RightIndicators"), "Lamps", rightInd.Build(), amberGlow, Vec3::zero,
         false);

    // Wheels.
    MeshPtr wheel = WheelMesh(kWheelRadius, kWheelWidth,
                              k.kind == Kind::School ? Color::Hex(0xe0e0e0) : Color::Hex(0xb8bec6));
    // Puts the wheel's outer face at 0.975 + 0.17 = 1.145, which is 0.13 inside the body side.
    const float wx = hw - 0.3f;
    Wheel(root, "Wheel_FL", wheel, {-wx, kWheelRadius, l.front}, true);
    Wheel(root, "Wheel_FR", wheel, {wx, kWheelRadius, l.front}, false);
    Wheel(root, "Wheel_RL", wheel, {-wx, kWheelRadius, l.rear}, true);
    Wheel(root, "Wheel_RR", wheel, {wx, kWheelRadius, l.rear}, false);
    for (float a : l.axles) {
        // Exact comparison works here because the axle list holds copies of these same two values.
        // What remains is the extra axle of the Trekker or the articulated bus.
        if (a == l.front || a == l.rear) continue;
        Wheel(root, "Wheel_TagL", wheel, {-wx, kWheelRadius, a}, true);
        Wheel(root, "Wheel_TagR", wheel, {wx, kWheelRadius, a}, false);
    }
    return root;
}
} // namespace BusModels
