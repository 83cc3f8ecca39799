#include "player/SeeThroughMaterial.h"

MaterialPtr SeeThroughMaterial() {
    static MaterialPtr glass = [] {
        auto m = std::make_shared<Material>();
        m->name = "SeeThrough";
        m->color = Color(0.85f, 0.9f, 1.f, 0.28f);
        m->transparent = true;
        return m;
    }();
    return glass;
}
