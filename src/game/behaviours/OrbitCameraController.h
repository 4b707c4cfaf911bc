#pragma once
// A free camera that circles a point: dragging (mouse or one finger) turns it round the point, the
// wheel or a two-finger pinch brings it nearer or further. The point follows a target when one is set.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"

namespace ts {

class GameObject;

class OrbitCameraController : public Behaviour {
public:
    static constexpr float kMinDistance = 2.f;
    // The orbit starts at least this far out, where a whole body and what it hits are in view.
    static constexpr float kStartDistance = 7.f;
    static constexpr float kMaxDistance = 80.f;
    static constexpr float kMinPitch = -80.f;
    static constexpr float kMaxPitch = 85.f;
    // Degrees turned per pixel dragged, and the share of the distance one wheel notch takes away.
    static constexpr float kDegreesPerPixel = 0.3f;
    static constexpr float kZoomPerNotch = 0.1f;

    Weak<GameObject> Target;
    Vec3 Pivot{};

    // Starts circling from the direction a camera at `eye` looks at `pivot` from, so switching to this
    // camera keeps the view's direction.
    void StartFrom(Vec3 eye, Vec3 pivot);
    // Turns by a drag of (dx, dy) pixels and zooms by a factor (below 1 comes nearer).
    void Orbit(float dx, float dy);
    void Zoom(float factor);
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    float distance() const { return distance_; }

protected:
    void LateUpdate() override;

private:
    void ReadInput();
    void Place();

    float yaw_ = 0, pitch_ = 20, distance_ = 12;
    bool dragging_ = false;
    Vec2 lastPointer_{};
    float lastPinch_ = 0;
};

}  // namespace ts
