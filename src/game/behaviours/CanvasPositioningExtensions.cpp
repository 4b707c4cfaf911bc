/*
 * Converts world and screen positions to canvas positions by way of viewport coordinates, so the
 * final scaling is done in one place, ViewportToCanvasPosition.
 */
#include "game/behaviours/CanvasPositioningExtensions.h"

#include "engine/app/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace ts {

Vec3 CanvasPositioningExtensions::WorldToCanvasPosition(const Canvas& canvas, Vec3 world, const Camera* camera) {
    if (!camera) camera = Camera::main();
    if (!camera) return {0, 0, 0};
    return ViewportToCanvasPosition(canvas, camera->WorldToViewportPoint(world));
}

Vec3 CanvasPositioningExtensions::ScreenToCanvasPosition(const Canvas& canvas, Vec2 screen) {
    Vec3 viewport{screen.x / static_cast<float>(Platform::screenWidth()),
                  screen.y / static_cast<float>(Platform::screenHeight()), 0};
    return ViewportToCanvasPosition(canvas, viewport);
}

Vec3 CanvasPositioningExtensions::ViewportToCanvasPosition(const Canvas& canvas, Vec3 viewport) {
    Rect r = canvas.Space().rect;
    // Subtracting a half moves the origin from the view's corner to its centre: 0.75 across a
    // canvas 800 wide gives 200, and 0.5 gives 0.
    return {(viewport.x - 0.5f) * r.width, (viewport.y - 0.5f) * r.height, 0};
}

bool CanvasPositioningExtensions::InFrontOf(const Camera& camera, Vec3 world) {
    return camera.WorldToViewportPoint(world).z > 0;
}

}  // namespace ts
