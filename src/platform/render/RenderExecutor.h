#pragma once
#include "platform/render/RenderList.h"
#include <functional>
#include <vector>

class GlShader;
class GpuResources;
class ShaderVariants;

// Issues a RenderList with GL: the list's instance matrices in one buffer,
// each draw's mesh bound with its range of them and, in a camera's passes,
// the program its material asks for with the material's values set by
// uniform locations read once per program. A texture already bound stays.
// Every draw, its triangles and texture binds go to RenderStats.
class RenderExecutor {
public:
    RenderExecutor(GpuResources& gpu, ShaderVariants& lit) : gpu_(gpu), lit_(lit) {}
    ~RenderExecutor();
    RenderExecutor(const RenderExecutor&) = delete;
    void Init();

    // Gives a lit program its camera's uniforms, the first time a camera uses it.
    std::function<void(GlShader&)> prepareView;

    // After each RenderList::Build, before its draws are issued.
    void Upload(const RenderList& list);
    // Every draw of the list with the depth program in use (the shadow map).
    void DrawDepth(const RenderList& list);
    // Starts a camera's lit passes: `world`, the lit features every program
    // of it has (the materials add theirs).
    void BeginCamera(unsigned world);
    // Draws [begin, end) of the list lit.
    void DrawLit(const RenderList& list, size_t begin, size_t end);
    // Another program was used in between (the sky).
    void ProgramChanged() { current_ = nullptr; }

private:
    // Where a program takes a material's values.
    struct Program {
        GlShader* shader;
        int color, emission, uvTransform, gloss, snowTake;
    };
    const Program* Use(const Material& m);
    void Bind(int unit, unsigned texture);
    // Binds the draw's mesh and instance range; false if the mesh is not drawable.
    bool Prepare(const RenderDraw& d, int& indexCount);

    GpuResources& gpu_;
    ShaderVariants& lit_;
    unsigned instanceVbo_ = 0;
    std::vector<Program> programs_; // every lit program used so far
    std::vector<GlShader*> prepared_;
    const Program* current_ = nullptr;
    unsigned world_ = 0;
    unsigned bound_[3] = {}; // texture on units 0..2 as this camera left them, 0: unknown
};
