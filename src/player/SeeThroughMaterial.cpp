/*
 * Supplies one shared material, taken from the controller if it has one and otherwise built in
 * code.
 */
#include "player/SeeThroughMaterial.h"
#include "gameplay/GameplayScript.h"

MaterialPtr SeeThroughMaterial() {
    if (auto gs = GameplayScript::instance; gs && gs->transparentMaterial)
        return gs->transparentMaterial;
    return PaleGlass();
}

MaterialPtr PaleGlass() {
    // Built on the first call; later calls return the same object.
    static MaterialPtr glass = [] {
        auto m = std::make_shared<Material>();
        m->name = "SeeThrough";
        m->color = Color(0.82f, 0.88f, 0.95f, 0.3f);
        m->transparent = true;
        return m;
    }();
    return glass;
}
