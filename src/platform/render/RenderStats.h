#pragma once

// Counters of the frame being drawn (the developer overlay shows the last
// frame's), kept by whatever issues draw calls. `drawCalls` counts every pass;
// the shadow map's and the UI's are also counted on their own.
struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;
    int uiDrawCalls = 0;
    int shadowDrawCalls = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;
    int textureBinds = 0;

    static RenderStats& current(); // being counted now
    static RenderStats& last();    // the previous finished frame
    static void EndFrame();        // current becomes last and is reset
    enum class Pass { View, Shadow, Ui };
    void Count(long tris, Pass pass = Pass::View) {
        ++drawCalls;
        triangles += tris;
        if (pass == Pass::Ui) ++uiDrawCalls;
        if (pass == Pass::Shadow) ++shadowDrawCalls;
    }
};
