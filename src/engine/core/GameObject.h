#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/Weak.h"

namespace ts {

class Scene;

// A named thing in the scene: a transform, a tag, a layer, an active flag and its components.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    Scene& scene() const { return scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    const LifeToken& Life() const { return life_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // A component that must hear of every change of the object's world pose or layer (OnPlaceChanged)
    // asks here, and stops asking when done: a few thousand pieces of scenery then cost nothing while
    // they stand still. Counted, so several components can watch the same object.
    void WatchPlace(bool watch);

    bool activeSelf() const { return activeSelf_; }
    // Kept up to date whenever an object is switched or re-parented: the engine asks this for every
    // behaviour every step.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    template <typename T, typename... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    template <typename T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only when asked for.
    template <typename T>
    T* GetInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = Get<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject().GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetAllInChildren(std::vector<T*>& out, bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : GetAll<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject().GetAllInChildren<T>(out, includeInactive);
    }
    template <typename T>
    T* GetInParent() {
        for (Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject().Get<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Transform;
    friend class Scene;
    friend class Behaviour;
    void Attach(std::unique_ptr<Component> c);
    // Runs the enable or disable hooks below this object after its hierarchy activity changed.
    void HierarchyActivityChanged(bool wasActive);
    void PropagateActivity(bool nowActive, bool root);
    void RefreshActivity();
    void PlaceChanged();

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    int placeWatchers_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
};

}  // namespace ts
