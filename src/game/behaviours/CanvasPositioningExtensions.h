#pragma once
// Positions on a UI canvas, relative to its centre in canvas units (z always 0), from a world position
// seen by a camera, a screen position in pixels, or a viewport position (0 to 1 across the view).
#include "engine/core/Math.h"

namespace ts {

class Camera;
class Canvas;

class CanvasPositioningExtensions {
public:
    // The main camera when none is given; the origin when there is no camera at all.
    static Vec3 WorldToCanvasPosition(const Canvas& canvas, Vec3 world, const Camera* camera = nullptr);
    static Vec3 ScreenToCanvasPosition(const Canvas& canvas, Vec2 screen);
    static Vec3 ViewportToCanvasPosition(const Canvas& canvas, Vec3 viewport);
    // A point behind the camera projects mirrored onto the view; it has no place on the canvas.
    static bool InFrontOf(const Camera& camera, Vec3 world);
};

}  // namespace ts
