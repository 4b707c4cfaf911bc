/*
 * Keeps the view as yaw, pitch and distance around Pivot and derives the camera's position and
 * rotation from them. On each LateUpdate input changes those numbers first, then Pivot is taken
 * from the target, and Place writes the transform last. Orbit and Zoom only change the stored
 * numbers, so their effect shows at the next Place.
 */
#include "game/behaviours/OrbitCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace ts {

void OrbitCameraController::StartFrom(Vec3 eye, Vec3 pivot) {
    Pivot = pivot;
    Vec3 d = eye - pivot;
    float len = d.Length();
    if (len < 1e-4f) {
        // Eye and pivot coincide, so there is no direction to keep and len cannot be divided by;
        // this one gives a pitch of about 22 degrees.
        d = {0, 0.4f, 1};
        len = d.Length();
    }
    distance_ = std::clamp(len, kStartDistance, kMaxDistance);
    pitch_ = std::clamp(std::asin(std::clamp(d.y / len, -1.f, 1.f)) * kRad2Deg, kMinPitch, kMaxPitch);
    yaw_ = std::atan2(d.x, d.z) * kRad2Deg;
    dragging_ = false;
    Place();
}

void OrbitCameraController::Orbit(float dx, float dy) {
    yaw_ -= dx * kDegreesPerPixel;
    pitch_ = std::clamp(pitch_ - dy * kDegreesPerPixel, kMinPitch, kMaxPitch);
}

void OrbitCameraController::Zoom(float factor) {
    // Written as a negated test so that NaN is turned away too; it would otherwise stay in
    // distance_.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    distance_ = std::clamp(distance_ * factor, kMinDistance, kMaxDistance);
}

void OrbitCameraController::ReadInput() {
    if (Input::touchCount() >= 2) {
        // Two fingers pinch: the camera comes nearer as they spread.
        Vec2 a = Input::GetTouch(0).position, b = Input::GetTouch(1).position;
        float spread = std::hypot(a.x - b.x, a.y - b.y);
        // Fingers spreading from 100 to 200 pixels give a factor of 0.5. The first frame of a
        // pinch only records the spread, as lastPinch_ is still 0.
        if (lastPinch_ > 0 && spread > 0) Zoom(lastPinch_ / spread);
        lastPinch_ = spread;
        dragging_ = false;
        return;
    }
    lastPinch_ = 0;
    // Two notches leave 0.9 * 0.9 = 0.81 of the distance, and two the other way undo that, within
    // the limits.
    if (float notches = Input::mouseScrollDelta(); notches != 0) Zoom(std::pow(1.f - kZoomPerNotch, notches));
    Vec2 p = Input::PointerPosition();
    if (!Input::PointerHeld()) {
        dragging_ = false;
        return;
    }
    // A press on a button is the button's; a drag that starts on the scene turns the camera.
    if (!dragging_) {
        dragging_ = !UISystem::Of(scene()).IsOverUI(p);
        // The first frame of a drag only records where it began, so the camera does not jump.
        lastPointer_ = p;
        return;
    }
    // Screen y grows upwards: dragging up looks from higher.
    Orbit(p.x - lastPointer_.x, lastPointer_.y - p.y);
    lastPointer_ = p;
}

void OrbitCameraController::LateUpdate() {
    ReadInput();
    if (GameObject* t = Target.Get()) Pivot = t->transform().position();
    Place();
}

void OrbitCameraController::Place() {
    float yaw = yaw_ * kDeg2Rad, pitch = pitch_ * kDeg2Rad;
    Vec3 offset{std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
    Vec3 eye = Pivot + offset * distance_;
    transform().SetPosition(eye);
    transform().SetRotation(Quat::LookRotation(Pivot - eye, Vec3::Up()));
}

}  // namespace ts
