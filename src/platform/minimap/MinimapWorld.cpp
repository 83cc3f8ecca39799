/*
 * Resolves the world afresh per call, so it follows the engine's target scene.
 */
#include "platform/minimap/MinimapWorld.h"
#include "platform/core/Engine.h"

MinimapWorld& MinimapWorld::Get() {
    return Engine::Get().targetScene()->GetOrAddSystem<MinimapWorld>();
}
