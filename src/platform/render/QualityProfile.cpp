#include "platform/render/QualityProfile.h"
#include <algorithm>

QualityProfile QualityProfile::ForLevel(int level) {
    static const QualityProfile profiles[3] = {
        {0.7f, 0, 0.6f, 0, false},  // low: smaller 3D view, no shadows, short view
        {1.f, 1024, 0.8f, 0, true}, // medium: FXAA
        {1.f, 2048, 1.f, 4, false}, // high: sharp shadows, full distance, 4x MSAA
    };
    return profiles[std::clamp(level, 0, 2)];
}
