#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Sequence.h"

namespace ts {

// Owns every game object and drives one frame: fixed steps, updates, sequences, late updates, systems.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    GameObject& Create(std::string name, GameObject* parent = nullptr);
    GameObject& Create(std::string name, Transform& parent) { return Create(std::move(name), &parent.gameObject()); }
    // Deferred to the end of the frame; the object reads as destroyed at once.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Now, for teardown and tests; never from inside a hook of the object itself.
    void DestroyImmediate(GameObject& object);

    // First active object with the name, in creation order.
    GameObject* Find(const std::string& name) const;
    GameObject* FindIncludingInactive(const std::string& name) const;
    std::vector<GameObject*> FindWithTag(const std::string& tag) const;
    template <typename T>
    T* FindObjectOfType() const {
        for (auto& o : objects_)
            if (!o->destroyed() && o->activeInHierarchy())
                if (T* t = o->Get<T>()) return t;
        return nullptr;
    }
    std::vector<GameObject*> Roots() const;
    size_t ObjectCount() const { return objects_.size(); }

    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        systems_.push_back(std::move(s));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    SequenceRunner& sequences() { return sequences_; }

    // Tells every active behaviour that the application is pausing, resuming or closing.
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    // One frame of realDelta seconds (capped). Returns the number of physics steps run.
    int Frame(float realDelta);
    // Game time not yet stepped by the physics, carried into the next frame. Setting it back after an
    // interlude (a replay) keeps the steps of the game in the same phase with its frames as before.
    double stepRemainder() const { return accumulator_; }
    void SetStepRemainder(double seconds) { accumulator_ = seconds >= 0 ? seconds : 0; }

private:
    friend class GameObject;
    friend class Behaviour;
    void Register(Behaviour& b);
    void HookFoundEmpty() { hooksChanged_ = true; }
    // Puts a behaviour that has just become active and enabled down for the hooks it may have.
    void HooksWanted(Behaviour& b);
    // Calls the hook on every started, active and enabled behaviour that has one, in the order they came.
    void RunHook(int list, void (Behaviour::*hook)());
    // Drops the behaviours that are gone, inactive, disabled or without the hook; puts the rest in order.
    void TidyHooks();
    void CompactBehaviours();
    void QueueStart(Behaviour& b) { pendingStart_.push_back(Weak<Component>(&b)); }
    void RunStarts();
    void FixedStep();
    void FlushDestroyed();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& c);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;  // null where one was destroyed, until compacted
    size_t emptySlots_ = 0;
    // Per hook (fixed update, update, late update): slots of the active behaviours that may have it. Most
    // behaviours of a crowd have no per-frame work, or sit on objects put away; a call each frame to each
    // of them adds up.
    std::vector<uint32_t> hooked_[3];
    bool hooksChanged_ = false;
    std::vector<Weak<Component>> pendingStart_;
    std::vector<Weak<GameObject>> pendingDestroy_;
    std::vector<Weak<Component>> pendingDestroyComponents_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    SequenceRunner sequences_;
    double accumulator_ = 0;
};

}  // namespace ts
