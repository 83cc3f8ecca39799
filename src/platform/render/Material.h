#pragma once
#include "platform/core/Math.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>

// The named properties the engine's shaders read, kept resolved as they are
// set, so drawing reads fields instead of looking names up.
struct MaterialParams {
    float glossiness = 0.f; // "_Glossiness"
    float snow = 1.f;       // "_Snow"
    float glass = 0.f;      // "_Glass"
    float rotation = 0.f;   // "_Rotation" (sky)
    float exposure = 1.f;   // "_Exposure" (sky)
    float cloudiness = 0.f; // "_Cloudiness" (sky)
    float stars = 0.f;      // "_Stars" (sky)
};

// Colour, optional procedural texture and named float properties (the sky
// material reads "_Rotation", "_Exposure", "_Cloudiness" and "_Stars"; lit
// materials "_Glossiness" 0..1, a highlight and the sky mirrored, and
// "_Snow", how much snow cover settles on them, default 1; "_Glass" 1 makes
// it a pane: the world mirrored by the angle it is seen at, what is behind
// it dark, its emission a cabin lit behind it). An emission texture masks
// the emission (lit windows). Properties are set through SetFloat, which
// keeps `params()` up to date.
struct Material {
    std::string name;
    Color color = Color::White();
    Color emission = Color::Black();
    std::string texture;         // name of a procedural texture; empty: plain colour
    std::string emissionTexture; // masks `emission`; empty: emission everywhere
    Vector2 textureOffset{0, 0};
    Vector2 textureScale{1, 1};
    bool unlit = false;
    bool transparent = false;
    bool additive = false; // with transparent: adds its colour (glows, beams, light pools)
    std::map<std::string, float> floats;

    float GetFloat(const std::string& key, float def = 0.f) const {
        auto it = floats.find(key);
        return it == floats.end() ? def : it->second;
    }
    void SetFloat(const std::string& key, float v);
    const MaterialParams& params() const { return params_; }

    // The GPU textures of `texture` and `emissionTexture` as the renderer
    // that drew this material last resolved them (GpuResources fills it and
    // checks the names on use, so a renamed texture is resolved again).
    struct TextureHandles {
        uint32_t owner = 0;
        std::string texture, emissionTexture;
        unsigned id = 0, emissionId = 0;
    };
    mutable TextureHandles gpuTextures;

private:
    MaterialParams params_;
};
using MaterialPtr = std::shared_ptr<Material>;
