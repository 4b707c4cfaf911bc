#pragma once
// A texture on the GPU, re-uploaded when the CPU picture's version changes.
#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/Texture.h"

namespace ts {

class GlTexture {
public:
    GlTexture();
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    void Sync(const Texture& texture);
    void Bind(int unit) const;
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    uint64_t context_ = 0;
    uint64_t version_ = 0;
};

}  // namespace ts
