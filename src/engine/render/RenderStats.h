#pragma once
// What the last rendered frame cost.
namespace ts {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int meshInstances = 0;     // MeshRenderers drawn (by the camera's pass)
    int skinnedRenderers = 0;  // SkinnedMeshRenderers drawn (by the camera's pass)
    int skinnedCoarse = 0;     // of which at their coarse level
    int culled = 0;            // renderers left out as outside the camera's view
    int particles = 0;
    int shadowDrawCalls = 0;   // included in drawCalls
    int shadowTriangles = 0;   // not included in triangles
    int width = 0, height = 0; // of the 3D image, after resolution scale
    double cpuMs = 0;          // wall time spent in Render, the GL driver's share included
    double prepareMs = 0;      // of which gathering the scene and building the batches
};

}  // namespace ts
