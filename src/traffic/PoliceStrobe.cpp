/*
 * Works out flash timing from a clock value alone and fades material alpha to match, keeping no
 * state of its own; the material copies live in the caller's list.
 */
#include "traffic/PoliceStrobe.h"
#include <cmath>

namespace PoliceStrobe {
bool EvenSecond(double t) {
    return static_cast<long long>(std::floor(t)) % 2 == 0;
}

bool SlotLit(double t) {
    // Twenty slots a second, one in three lit: t = 0.16 is slot 3, lit; t = 0.22 is slot 4, dark.
    return static_cast<long long>(std::floor(t * 20.0)) % 3 == 0;
}

void FadeAlpha(Color& c, float target, float rate, float dt) {
    c.a = Mathf::Lerp(c.a, target, Mathf::Clamp01(rate * dt));
}

void FadeAll(const std::vector<MaterialPtr>& group, float target, float rate, float dt) {
    for (const MaterialPtr& m : group)
        if (m) FadeAlpha(m->color, target, rate, dt);
}

void Strobe(const std::vector<MaterialPtr>& group, bool lit, float dt) {
    if (lit)
        FadeAll(group, 1.f, 50.f, dt);
    else
        FadeAll(group, 0.f, 10.f, dt);
}

void OwnMaterials(const std::vector<Ref<MeshRenderer>>& renderers,
                  std::vector<MaterialPtr>& owned) {
    // Counts only the renderers that are set, so gaps leave no holes in `owned`.
    size_t n = 0;
    for (const Ref<MeshRenderer>& r : renderers) {
        if (!r) continue;
        if (n == owned.size()) owned.push_back(nullptr);
        MaterialPtr& mine = owned[n++];
        // A renderer already holding this copy is left as it is, current alpha included.
        if (!mine)
            mine = std::make_shared<Material>(r->material ? *r->material : Material{});
        else if (mine != r->material)
            *mine = r->material ? *r->material : Material{};
        r->material = mine;
    }
    owned.resize(n);
}
void ReserveMaterials(const std::vector<Ref<MeshRenderer>>& renderers,
                      std::vector<MaterialPtr>& owned) {
    owned.clear();
    for (const Ref<MeshRenderer>& r : renderers)
        if (r) owned.push_back(std::make_shared<Material>(r->material ? *r->material : Material{}));
}
} // namespace PoliceStrobe
