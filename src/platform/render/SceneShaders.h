#pragma once

// Shader bodies of the 3D view (GLES 3.0 subset; GlShader adds the version).
namespace SceneShaders {
extern const char* const kLitVertex;
extern const char* const kLitFragment;
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kPostVertex;
extern const char* const kFxaaFragment;
} // namespace SceneShaders
