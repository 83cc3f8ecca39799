#pragma once
#include <memory>

class UiDrawList;

// Draws a UI quad list over the current framebuffer with one shader and the
// glyph atlas: one draw call per batch of up to 16k quads.
class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    bool Init();
    void Draw(const UiDrawList& list, int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
