/*
 * Owns a square depth texture with a framebuffer around it and computes the light matrix used to
 * fill it. Ensure comes first, then BeginPass before the casters are drawn with FitLight's matrix,
 * and Bind before drawing surfaces that sample the result. The shader needs that same matrix to
 * look up the right texel.
 */
#include "engine/render/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/gl/GlContext.h"

namespace ts {

ShadowMap::~ShadowMap() { Release(); }

void ShadowMap::Release() {
    if (fbo_ && GlContext::IsLive(context_)) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &depth_);
    }
    fbo_ = depth_ = 0;
    size_ = 0;
}

bool ShadowMap::Ensure(int size) {
    if (fbo_ && GlContext::IsLive(context_) && size == size_) return true;
    Release();
    context_ = GlContext::live();
    glGenTextures(1, &depth_);
    GlContext::SelectUploadUnit();
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what sampler2DShadow in the surface shader needs: a lookup yields 1 where
    // the reference depth is at most the stored depth, and 0 where something nearer covers it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    // There is no colour attachment, so drawing and reading colour are switched off; some GL
    // versions otherwise report the framebuffer as incomplete.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("shadow map {} is incomplete (status 0x{:x}); shadows are off", size, status);
        Release();
        return false;
    }
    size_ = size;
    return true;
}

Mat4 ShadowMap::FitLight(const Camera& camera, float aspect, Vec3 lightDir, float maxDistance) {
    Vec3 f = lightDir.Normalized();
    // The up hint must not be parallel to the light, so a light pointing almost straight up or
    // down uses +z instead.
    Quat rot = Quat::LookRotation(f, std::fabs(f.y) > 0.99f ? Vec3{0, 0, 1} : Vec3::Up());
    Mat4 toLight = Mat4::Rotate(rot).Inverse();
    float n = std::max(camera.nearClipPlane, 0.01f);
    // Keeps the far side at least twice the near distance, so the box has depth: near 0.3 with
    // maxDistance 0 gives 0.6.
    float d = std::clamp(maxDistance, n * 2.f, std::max(camera.farClipPlane, n * 2.f));
    float t = std::tan(Clamp(camera.fieldOfView, 1.f, 179.f) * kDeg2Rad * 0.5f);
    const Transform& ct = camera.transform();
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    // Visits the eight corners of the view volume. With a 90 degree field of view t is 1, so at z
    // = 60 and aspect 2 the corners lie 120 sideways and 60 up or down.
    for (float z : {n, d})
        for (float sx : {-1.f, 1.f})
            for (float sy : {-1.f, 1.f}) {
                Vec3 corner = ct.position() + ct.rotation() * Vec3{sx * t * aspect * z, sy * t * z, z};
                Vec3 l = toLight.MultiplyPoint3x4(corner);
                lo = {std::min(lo.x, l.x), std::min(lo.y, l.y), std::min(lo.z, l.z)};
                hi = {std::max(hi.x, l.x), std::max(hi.y, l.y), std::max(hi.z, l.z)};
            }
    // In light space +z runs along the light; GL's ortho looks down -z, so flip z and reach back
    // towards the light for casters outside the view.
    float reach = d * 2.f + 50.f;
    Mat4 flip = Mat4::Scale({1, 1, -1});
    // Applied right to left: world to light space, z flip, then projection. With d = 60 the reach
    // is 170, so lo.z = -20 puts the near plane at -190.
    return Mat4::Ortho(lo.x, hi.x, lo.y, hi.y, lo.z - reach, hi.z) * flip * toLight;
}

void ShadowMap::BeginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    // glClear obeys the depth mask, so depth writes must be enabled by now.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::Bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, depth_);
}

}  // namespace ts
