#pragma once
// The directional light's depth map and the matrix that fits it around what the camera sees.
#include <epoxy/gl.h>

#include <cstdint>

#include "engine/render/Mat4.h"

namespace ts {

class Camera;

class ShadowMap {
public:
    ShadowMap() = default;
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    bool Ensure(int size);
    // Orthographic light view-projection enclosing the camera's view up to maxDistance; casters behind
    // that box towards the light still land in the map.
    static Mat4 FitLight(const Camera& camera, float aspect, Vec3 lightDir, float maxDistance);
    void BeginPass() const;
    void Bind(int unit) const;
    int size() const { return size_; }

private:
    void Release();
    GLuint fbo_ = 0, depth_ = 0;
    uint64_t context_ = 0;
    int size_ = 0;
};

}  // namespace ts
