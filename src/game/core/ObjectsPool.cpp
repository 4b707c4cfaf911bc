/*
 * Hands out scene objects and takes them back, using each object's own active flag as the record
 * of whether its slot is free. AllocFrom reuses the first inactive object and otherwise builds
 * one; Park undoes that by switching it off. Slots hold weak references, so an object destroyed
 * elsewhere leaves an empty slot until Cleanup.
 */
#include "game/core/ObjectsPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ts {

void ObjectsPool::Init(Scene& scene, GameObject* parent, ObjectTemplate objectTemplate) {
    scene_ = &scene;
    parent_.Reset(parent);
    template_ = std::move(objectTemplate);
}

GameObject* ObjectsPool::Alloc() { return AllocFrom(template_); }

GameObject* ObjectsPool::AllocFrom(const ObjectTemplate& objectTemplate) {
    GameObject* parent = parent_.Get();
    for (PooledObject& slot : objects_) {
        GameObject* object = slot.Member.Get();
        // A slot whose object was destroyed behind the pool's back is skipped, not handed out.
        if (!object || object->activeSelf()) continue;
        // Only the parent and the active flag are renewed here. The caller places the object, and
        // gets whichever one is free, whatever template was passed.
        object->transform().SetParent(parent ? &parent->transform() : nullptr);
        object->SetActive(true);
        return object;
    }
    if (!objectTemplate || !scene_) {
        Log::Warn("ObjectsPool: no template to make a new object from; nothing taken");
        return nullptr;
    }
    GameObject& made = objectTemplate(*scene_, parent);
    objects_.push_back({Weak<GameObject>(&made)});
    return &made;
}

bool ObjectsPool::Holds(const GameObject& member) const {
    for (const PooledObject& slot : objects_)
        if (slot.Member == &member) return true;
    return false;
}

bool ObjectsPool::Free(GameObject& member) {
    if (!Holds(member)) return false;
    Park(member);
    return true;
}

// Frees objects in use and idle ones alike; parking an idle object again changes nothing.
void ObjectsPool::FreeAll() {
    for (PooledObject& slot : objects_)
        if (GameObject* object = slot.Member.Get()) Park(*object);
}

void ObjectsPool::Cleanup() {
    for (PooledObject& slot : objects_)
        if (GameObject* object = slot.Member.Get()) {
            // Off at once, so nothing of the old view animates until the end-of-frame destruction.
            object->SetActive(false);
            object->scene().Destroy(*object);
        }
    // The scene, parent and template stay bound, so Alloc can fill the pool again.
    objects_.clear();
}

void ObjectsPool::Park(GameObject& object) {
    object.transform().SetPosition(kParked);
    object.SetActive(false);
}

}  // namespace ts
