#pragma once

// Shader bodies of the 3D view (GLES 3.0 subset; GlShader adds the version).
namespace SceneShaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// The lit fragment shader's features, bit i naming kLitFeatures[i].
enum LitFeature : unsigned {
    kShadows = 1u << 0,
    kLocalLights = 1u << 1,
    kSnow = 1u << 2,
    kWet = 1u << 3,
    kGloss = 1u << 4,
    kEmissionMap = 1u << 5,
    kUnlit = 1u << 6,
    kGlass = 1u << 7,
};
constexpr int kLitFeatureCount = 8;
extern const char* const kLitFeatures[kLitFeatureCount];
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPostVertex;
extern const char* const kFxaaFragment;
} // namespace SceneShaders
