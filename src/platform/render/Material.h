#pragma once
#include "platform/core/Math.h"
#include <map>
#include <memory>
#include <string>

// Colour, optional procedural texture and named float properties (the sky
// material reads "_Rotation", "_Exposure", "_Cloudiness" and "_Stars"; lit
// materials "_Glossiness" 0..1, a highlight and the sky mirrored, and
// "_Snow", how much snow cover settles on them, default 1; "_Glass" 1 makes
// it a pane: the world mirrored by the angle it is seen at, what is behind
// it dark, its emission a cabin lit behind it). An emission texture masks
// the emission (lit windows).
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
    void SetFloat(const std::string& key, float v) { floats[key] = v; }
};
using MaterialPtr = std::shared_ptr<Material>;
