#pragma once
#include "platform/render/GlShader.h"

// Copies the finished frame (a texture as large as the window) to the
// window's framebuffer with one full-screen triangle. A framebuffer blit does
// the same, but a software driver builds its blit shaders on the first one,
// which delays the first frame by tens of milliseconds.
class PresentPass {
public:
    PresentPass() = default;
    PresentPass(const PresentPass&) = delete;
    ~PresentPass();
    bool Init();
    // Draws `texture` over framebuffer 0, pixel for pixel.
    void Draw(unsigned texture, int width, int height);

private:
    GlShader shader_;
    unsigned vao_ = 0;
};
