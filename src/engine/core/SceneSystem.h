#pragma once

namespace ts {

class GameObject;
class Component;

// An engine service that lives with a scene (physics, rendering, audio) and is driven by its loop.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // After every FixedUpdate of one physics step.
    virtual void FixedStep(float /*dt*/) {}
    // After every Update and LateUpdate of a frame.
    virtual void LateFrame() {}
    // A component is about to be destroyed.
    virtual void ComponentDestroyed(Component&) {}
};

}  // namespace ts
