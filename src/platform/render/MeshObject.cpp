/*
 * Builds a new object with a MeshRenderer under a parent, and new plain materials; mesh and
 * material are shared pointers, so many objects can use the same ones.
 */
#include "platform/render/MeshObject.h"
#include "platform/render/Renderer.h"

GameObject* MeshObject(GameObject* parent, const std::string& name, MeshPtr mesh,
                       MaterialPtr material, Vector3 localPosition) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(localPosition);
    auto* r = g->AddComponent<MeshRenderer>();
    // The parameter is already this function's own copy of the pointer.
    r->mesh = std::move(mesh);
    r->material = std::move(material);
    return g;
}

MaterialPtr SolidMaterial(const std::string& name, Color color, bool unlit, bool transparent) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    m->unlit = unlit;
    m->transparent = transparent;
    return m;
}
