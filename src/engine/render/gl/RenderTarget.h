#pragma once
// An offscreen colour + depth framebuffer, used for reduced resolution and for screenshots at a size
// other than the window's.
#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/Bitmap.h"

namespace ts {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // (Re)creates the buffers when the size changes; false if the driver refuses the framebuffer.
    bool Ensure(int width, int height);
    GLuint framebuffer() const { return fbo_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Copies (and scales) the colour into another framebuffer of the given size.
    void BlitTo(GLuint target, int targetWidth, int targetHeight) const;

private:
    void Release();
    GLuint fbo_ = 0, color_ = 0, depth_ = 0;
    uint64_t context_ = 0;
    int width_ = 0, height_ = 0;
};

// Reads the bound read framebuffer (rows flipped so the image's first row is the top of the screen).
Bitmap ReadFramebuffer(int width, int height);

}  // namespace ts
