#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Weak.h"

namespace ts {

class GameObject;
class Transform;
class Scene;
class Collider;
struct Collision;

// Anything attached to a game object. Components live exactly as long as their object,
// unless destroyed on their own with Scene::Destroy(Component&).
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    const std::string& name() const;
    const LifeToken& Life() const { return life_; }
    bool destroyed() const { return destroyed_; }

    // Called once the component is attached (and, for behaviours, before Awake).
    virtual void OnAttach() {}
    // Called when the component is about to be destroyed, while everything is still valid.
    virtual void OnDestroy() {}

protected:
    Component() = default;
    // The object's world pose or layer changed while this component watches them (GameObject::WatchPlace).
    // Called in the middle of the change, once per change of a pose that had been read since: take note,
    // change nothing in the scene.
    virtual void OnPlaceChanged() {}

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    LifeToken life_;
    bool destroyed_ = false;
};

// A component with the hooks the engine calls. Inactive objects and disabled behaviours get no calls.
class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    friend class Scene;
    friend class GameObject;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    // The empty hooks tell the scene that the behaviour's class has none, and it stops calling them: most
    // behaviours of a crowd have no per-frame work, and a call each frame to each of them adds up.
    virtual void Update() { LacksHook(kUpdateHook); }
    virtual void FixedUpdate() { LacksHook(kFixedUpdateHook); }
    virtual void LateUpdate() { LacksHook(kLateUpdateHook); }

public:
    // Physics events, delivered after the step in which they happened.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    // The application went to the background (or came back), or is about to close.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    enum Hook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
    void LacksHook(Hook hook);
    bool HasHook(Hook hook) const { return !(lacking_ & hook); }

    // The lifecycle on becoming active and enabled: Awake once, then OnEnable and a queued Start once.
    void Activate();
    // OnDisable, when OnEnable ran last.
    void Deactivate();

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run without a matching OnDisable
    uint8_t lacking_ = 0;         // hooks found empty
    uint8_t listed_ = 0;          // hooks the scene has it down for
    uint32_t slot_ = 0;           // place in the scene's list of behaviours
};

}  // namespace ts
