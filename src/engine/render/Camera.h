#pragma once
// A perspective camera looking along its transform's forward (+z). Screen points are pixels of the
// whole screen (Platform screen size) with the origin at the bottom left; z of a screen or viewport
// point is the distance in front of the camera along its forward axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mat4.h"
#include "engine/render/Ray.h"

namespace ts {

class Camera : public Component {
public:
    static constexpr const char* kMainTag = "MainCamera";

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    bool clearColor = true;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }
    bool isActiveAndEnabled() const;

    // The enabled camera on an active object tagged "MainCamera"; else the first enabled, active camera.
    static Camera* main();
    static const std::vector<Camera*>& all() { return all_; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }
    Mat4 projectionMatrix(float aspect) const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Ray ViewportPointToRay(Vec2 viewport) const;
    Ray ScreenPointToRay(Vec2 screen) const;

    void OnAttach() override;
    void OnDestroy() override;

private:
    // Sane planes even when a caller set them to nonsense (near ≥ far, zero, negative).
    void ClipPlanes(float& n, float& f) const;
    float SafeFov() const;

    bool enabled_ = true;
    static inline std::vector<Camera*> all_;
};

}  // namespace ts
