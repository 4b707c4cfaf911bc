#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/PooledObject.h"

namespace ts {

class GameObject;
class Scene;

// Reusable scene objects made from one template, so effects shown many times a second are not created and
// destroyed each time. Taking an object switches it on under Parent; giving it back parks it out of sight
// and switches it off. The pool grows whenever no slot is free.
class ObjectsPool {
public:
    static constexpr Vec3 kParked{0, 1000, 0};

    // Binds the pool to a parent and a template; slots made before stay in the pool.
    void Init(Scene& scene, GameObject* parent, ObjectTemplate objectTemplate);
    // The first free object, or a new one from the pool's template; null when there is neither.
    GameObject* Alloc();
    // The same, but a new object is made from the given template: pools whose objects differ by request.
    GameObject* AllocFrom(const ObjectTemplate& objectTemplate);
    // False when the pool never made `member`.
    bool Free(GameObject& member);
    bool Holds(const GameObject& member) const;
    void FreeAll();
    // Destroys every object the pool made and forgets them.
    void Cleanup();

    const std::vector<PooledObject>& Objects() const { return objects_; }
    GameObject* Parent() const { return parent_.Get(); }

private:
    static void Park(GameObject& object);

    std::vector<PooledObject> objects_;
    Weak<GameObject> parent_;
    ObjectTemplate template_;
    Scene* scene_ = nullptr;
};

}  // namespace ts
