#include "platform/render/Renderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include <algorithm>

Ref<Camera> Camera::main() {
    Ref<Camera> tagged, any;
    if (Scene* s = Engine::Get().activeScene())
        s->ForEachObject([&](GameObject& g) {
            if (!g.activeInHierarchy()) return;
            if (auto c = g.GetComponent<Camera>(); c && c->enabled()) {
                if (!tagged && g.tag == "MainCamera") tagged = c;
                if (!any) any = c;
            }
        });
    return tagged ? tagged : any;
}

namespace {
int quality = 1;
}
int QualitySettings::GetQualityLevel() {
    return quality;
}
void QualitySettings::SetQualityLevel(int level) {
    if (level < 0 || level > 2) {
        Log::Warning("quality level " + std::to_string(level) + " out of range; clamped");
        level = std::clamp(level, 0, 2);
    }
    quality = level;
}
