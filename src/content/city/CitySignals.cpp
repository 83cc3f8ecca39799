// "SignalPosts": at every signalled junction, one post per arriving road on
// the near right-hand corner, facing the drivers, with three lamp objects
// "Red", "Yellow" and "Green" (SignalPosts/<junction id>/<road id>/Red) that
// traffic code switches by activating them. They start in the junction's
// first phase: green for its roads, red for the others.
#include "content/city/CityMeshes.h"
#include "content/city/CityWorldParts.h"
#include "platform/core/GameObject.h"
#include "platform/render/Primitives.h"
#include <algorithm>

namespace CityWorldParts {
namespace {
using namespace CityMeshes;

constexpr float kHeadY = 3.35f;
constexpr float kLampStep = 0.36f;
constexpr float kLampZ = 0.16f;

MeshPtr HeadMesh() {
    MeshBuilder b;
    AddMesh(b, *Primitives::Box({0.42f, 1.15f, 0.28f}), {0, kHeadY, 0}, Quat::identity, Vec3::one,
            Color::Hex(0x263238));
    // Dark lenses show where an unlit lamp sits.
    for (int k = -1; k <= 1; ++k)
        AddMesh(b, *Primitives::Sphere(0.11f, 8),
                {0, kHeadY + float(k) * kLampStep, kLampZ - 0.02f}, Quat::identity, Vec3::one,
                Color::Hex(0x111111));
    return b.Build();
}

MaterialPtr LampMaterial(const char* name, Color c) {
    auto m = Mat(name, c);
    m->unlit = true;
    return m;
}
} // namespace

void BuildSignalPosts(const Context& c) {
    GameObject* group = Group(c, "SignalPosts");
    MeshPtr post = Primitives::Cylinder(0.08f, kHeadY + 0.6f, 8), head = HeadMesh();
    MeshPtr lamp = Primitives::Sphere(0.12f, 8);
    auto metal = Mat("SignalMetal", Color::Hex(0x37474f), "metal");
    auto housing = Mat("SignalHousing", Color::White());
    struct Lamp {
        const char* name;
        MaterialPtr material;
        float y;
    };
    const Lamp lamps[3] = {
        {"Red", LampMaterial("SignalRed", Color::Hex(0xff2a1a)), kLampStep},
        {"Yellow", LampMaterial("SignalYellow", Color::Hex(0xffc21a)), 0.f},
        {"Green", LampMaterial("SignalGreen", Color::Hex(0x2aff6a)), -kLampStep}};
    for (const auto& j : c.layout.junctions) {
        if (!j.signalled() || !j.hasSquare()) continue;
        GameObject* jg = GameObject::Create(j.source->id, group);
        jg->transform().SetLocalPosition(j.position);
        const auto& firstPhase = j.source->phases.front();
        for (const auto& a : j.approaches) {
            const auto& road = c.layout.roads[size_t(a.road)];
            if (road.source->oneWay && !a.atRoadEnd) continue;
            Vector3 right = CityRoadLayout::RightOf(a.direction);
            Vector3 p = a.entry - a.direction * 1.f + right * (road.width * 0.5f + 1.f);
            p.y = kSidewalkHeight;
            GameObject* pg = Visual(road.source->id, jg, post, metal, p - j.position,
                                    FacingDirection(-a.direction));
            Visual("Head", pg, head, housing);
            bool green = std::find(firstPhase.begin(), firstPhase.end(), road.source->id) !=
                         firstPhase.end();
            for (const Lamp& l : lamps) {
                GameObject* lg = Visual(l.name, pg, lamp, l.material, {0, kHeadY + l.y, kLampZ});
                lg->SetActive(std::string_view(l.name) == (green ? "Green" : "Red"));
            }
        }
    }
}

} // namespace CityWorldParts
