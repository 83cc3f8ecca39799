#pragma once
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include <string>

// Builders for the commonest visual: a child object that shows one mesh with
// one material at a local position, and a plain coloured material.
GameObject* MeshObject(GameObject* parent, const std::string& name, MeshPtr mesh,
                       MaterialPtr material, Vector3 localPosition = {0, 0, 0});
MaterialPtr SolidMaterial(const std::string& name, Color color, bool unlit = false,
                          bool transparent = false);
