/*
 * Stores the registry as a scene system, added on first request.
 */
#include "platform/render/RenderRegistry.h"

RenderRegistry* RenderRegistry::Of(Scene* scene) {
    return scene ? &scene->GetOrAddSystem<RenderRegistry>() : nullptr;
}
