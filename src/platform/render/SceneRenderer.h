#pragma once
#include <memory>

class Scene;

// Draws the 3D view of a scene: every enabled camera in depth order, each
// with the sky (or its background colour), the lit meshes of every enabled
// MeshRenderer, fog and, from quality 1 up, sun shadows. Each pass's draws
// come from a RenderList (culled, batched, sorted) that a RenderExecutor
// issues; this class owns the targets, lights, sky and post pass around
// them. MeshRenderer::isVisible records who was seen. Needs a current GL
// 3.3 core / GLES 3.0 context.
class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    // False (with a log line) if the shaders cannot be built.
    bool Init();
    // The share of the quality's view size the 3D view renders at (the
    // frame-rate governor's 0.5 to 1), scaled up to the target when drawn.
    void SetViewScale(float scale);
    // Draws into framebuffer `target` of width x height pixels.
    void Render(Scene& scene, unsigned target, int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
