/*
 * Keeps one framebuffer with a colour and a depth renderbuffer at a requested size, scales its
 * colour into another framebuffer, and reads pixels back into a bitmap. Ensure has to succeed
 * before BlitTo, which uses the handle and size it stored. GL names are deleted only while the
 * context recorded at creation is live; otherwise they are just forgotten.
 */
#include "engine/render/gl/RenderTarget.h"

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GlContext.h"

namespace ts {

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
    if (fbo_ && GlContext::IsLive(context_)) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteRenderbuffers(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    // Zeroed handles make a second Release do nothing and force the next Ensure to build again.
    fbo_ = color_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::Ensure(int width, int height) {
    // A request for 0x600 becomes 1x600. The size test below sees the clamped values, so repeating
    // the request reuses the buffers.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    if (fbo_ && GlContext::IsLive(context_) && width == width_ && height == height_) return true;
    Release();
    context_ = GlContext::live();
    glGenFramebuffers(1, &fbo_);
    glGenRenderbuffers(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("offscreen framebuffer {}x{} is incomplete (status 0x{:x})", width, height, status);
        Release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void RenderTarget::BlitTo(GLuint target, int tw, int th) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // GL allows GL_LINEAR with a size change here because only colour is copied; a depth blit
    // would need GL_NEAREST.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, tw, th, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

Bitmap ReadFramebuffer(int width, int height) {
    if (width < 1 || height < 1) return {};
    Bitmap img(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    img.FlipRows();  // GL's first row is the bottom of the screen
    return img;
}

}  // namespace ts
