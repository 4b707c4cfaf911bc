#pragma once
// All particles of a frame as camera-facing quads in one buffer and one draw.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace ts {

class ParticleSystem;

class ParticleBatch {
public:
    ParticleBatch();
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    // Builds the quads facing a camera with the given right and up axes; returns the particle count.
    int Build(const std::vector<ParticleSystem*>& systems, Vec3 cameraRight, Vec3 cameraUp);
    void Draw() const;

private:
    void EnsureIndices(size_t quads);
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    uint64_t context_ = 0;
    size_t indexQuads_ = 0;
    int quads_ = 0;
    std::vector<float> verts_;
};

}  // namespace ts
