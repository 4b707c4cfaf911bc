/*
 * Keeps a GL copy of a Texture. Sync uploads the pixels and sampling settings when the version has
 * changed; version_ starts at 0 and a Texture's at 1, so a new object uploads on its first call.
 * Bind then puts the copy on a unit for drawing.
 */
#include "engine/render/gl/GlTexture.h"

#include "engine/render/gl/GlContext.h"

namespace ts {

GlTexture::GlTexture() {
    glGenTextures(1, &id_);
    context_ = GlContext::live();
}

GlTexture::~GlTexture() {
    if (GlContext::IsLive(context_)) glDeleteTextures(1, &id_);
}

void GlTexture::Sync(const Texture& t) {
    if (t.version() == version_) return;
    version_ = t.version();
    const Bitmap& img = t.bitmap();
    GlContext::SelectUploadUnit();
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    GLint filter = t.filterPoint ? GL_NEAREST : GL_LINEAR;
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // Linear filtering reads mip levels, so they are generated below, without which the texture
    // would be incomplete; point filtering needs only level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.filterPoint ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (!t.filterPoint) glGenerateMipmap(GL_TEXTURE_2D);
}

void GlTexture::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace ts
