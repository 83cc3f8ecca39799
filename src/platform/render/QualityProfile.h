#pragma once

// What each quality level (QualitySettings 0 low, 1 medium, 2 high) changes.
struct QualityProfile {
    float resolutionScale; // of the 3D view; the UI always draws at full size
    int shadowMapSize;     // 0: no shadows
    float viewDistance;    // times each camera's far clip
    int msaaSamples;       // 0: none
    bool fxaa;             // anti-aliasing as a post pass (where there is no MSAA)

    static QualityProfile ForLevel(int level);
};
