/*
 * Keeps a list of attached cameras and converts points between world, viewport and screen space.
 * WorldToViewportPoint goes through the view and projection matrices, while ViewportToWorldPoint
 * works back directly from the field of view's tangent; the screen versions only scale by the
 * pixel size. SafeFov and ClipPlanes stand between the public fields and the maths, so odd values
 * there do not reach the projection.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"

namespace ts {

void Camera::OnAttach() { all_.push_back(this); }

// Without this, main() would follow a dangling pointer once the camera is gone.
void Camera::OnDestroy() { all_.erase(std::remove(all_.begin(), all_.end(), this), all_.end()); }

bool Camera::isActiveAndEnabled() const { return enabled_ && !destroyed() && gameObject().activeInHierarchy(); }

Camera* Camera::main() {
    Camera* fallback = nullptr;
    for (Camera* c : all_) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag(kMainTag)) return c;
        // The first usable camera is remembered, but the search goes on for a tagged one.
        if (!fallback) fallback = c;
    }
    return fallback;
}

int Camera::pixelWidth() const { return Platform::screenWidth(); }
int Camera::pixelHeight() const { return Platform::screenHeight(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::SafeFov() const {
    // At 180 degrees the tangent of the half angle has no finite value, hence the cap at 179.
    return std::isfinite(fieldOfView) ? Clamp(fieldOfView, 1e-2f, 179.f) : 60.f;
}

void Camera::ClipPlanes(float& n, float& f) const {
    n = std::isfinite(nearClipPlane) && nearClipPlane > 1e-4f ? nearClipPlane : 0.01f;
    // The far plane is measured against the corrected near one: near 0.3 with far 0.1 gives far
    // 300.
    f = std::isfinite(farClipPlane) && farClipPlane > n * 1.001f ? farClipPlane : n * 1000.f;
}

Mat4 Camera::worldToCameraMatrix() const {
    // GL looks down -z while our cameras look along +z: flip z after the inverse pose.
    Mat4 pose = Mat4::TRS(transform().position(), transform().rotation(), Vec3::One());
    return Mat4::Scale({1, 1, -1}) * pose.Inverse();
}

Mat4 Camera::projectionMatrix(float a) const {
    float n, f;
    ClipPlanes(n, f);
    if (!(a > 0) || !std::isfinite(a)) a = 1.f;
    return Mat4::Perspective(SafeFov(), a, n, f);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    float depth = -view.z;
    Vec4 clip = projectionMatrix() * Vec4{view.x, view.y, view.z, 1};
    // Points behind the camera come out mirrored with a negative z; callers test z before using x and y.
    float w = std::fabs(clip.w) > 1e-9f ? clip.w : 1e-9f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, depth};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = WorldToViewportPoint(world);
    return {v.x * static_cast<float>(pixelWidth()), v.y * static_cast<float>(pixelHeight()), v.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    // Half the view's height at distance 1: at 60 degrees t is 0.577, so the top edge 10 units
    // away lies 5.77 above the centre.
    float t = std::tan(SafeFov() * kDeg2Rad * 0.5f);
    float x = (viewport.x * 2.f - 1.f) * t * aspect() * viewport.z;
    float y = (viewport.y * 2.f - 1.f) * t * viewport.z;
    return transform().position() + transform().rotation() * Vec3{x, y, viewport.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint({screen.x / static_cast<float>(pixelWidth()),
                                 screen.y / static_cast<float>(pixelHeight()), screen.z});
}

Ray Camera::ViewportPointToRay(Vec2 viewport) const {
    float n, f;
    ClipPlanes(n, f);
    Vec3 nearPoint = ViewportToWorldPoint({viewport.x, viewport.y, n});
    // One unit past the near plane is enough to give the direction, and keeps the ray independent
    // of farClipPlane.
    Vec3 farPoint = ViewportToWorldPoint({viewport.x, viewport.y, 1.f + n});
    return {nearPoint, (farPoint - nearPoint).Normalized()};
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    return ViewportPointToRay({screen.x / static_cast<float>(pixelWidth()),
                               screen.y / static_cast<float>(pixelHeight())});
}

}  // namespace ts
