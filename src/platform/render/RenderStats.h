#pragma once

// Counters of the frame being drawn (the developer overlay shows the last
// frame's), kept by whatever issues draw calls.
struct RenderStats {
    int drawCalls = 0;
    long triangles = 0;
    int uiDrawCalls = 0;
    int visibleRenderers = 0;
    int culledRenderers = 0;

    static RenderStats& current(); // being counted now
    static RenderStats& last();    // the previous finished frame
    static void EndFrame();        // current becomes last and is reset
    void Count(long tris, bool ui = false) {
        ++drawCalls;
        triangles += tris;
        if (ui) ++uiDrawCalls;
    }
};
