#include "game/core/ObjectsPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace ts {

void ObjectsPool::Init(Scene& scene, GameObject* parent, ObjectTemplate objectTemplate) {
    _Scene = &scene;
    _Parent.Reset(parent);
    _Template = std::move(objectTemplate);
}

GameObject* ObjectsPool::Alloc() { return AllocFrom(_Template); }

GameObject* ObjectsPool::AllocFrom(const ObjectTemplate& objectTemplate) {
    GameObject* parent = _Parent.Get();
    for (PooledObject& slot : _Objects) {
        GameObject* object = slot.Member.Get();
        // A slot whose object was destroyed behind the pool's back is skipped, not handed out.
        if (!object || object->activeSelf()) continue;
        object->transform().SetParent(parent ? &parent->transform() : nullptr);
        object->SetActive(true);
        return object;
    }
    if (!objectTemplate || !_Scene) {
        Log::Warn("ObjectsPool: no template to make a new object from; nothing taken");
        return nullptr;
    }
    GameObject& made = objectTemplate(*_Scene, parent);
    _Objects.push_back({Weak<GameObject>(&made)});
    return &made;
}

bool ObjectsPool::Holds(const GameObject& member) const {
    for (const PooledObject& slot : _Objects)
        if (slot.Member == &member) return true;
    return false;
}

bool ObjectsPool::Free(GameObject& member) {
    if (!Holds(member)) return false;
    Park(member);
    return true;
}

void ObjectsPool::FreeAll() {
    for (PooledObject& slot : _Objects)
        if (GameObject* object = slot.Member.Get()) Park(*object);
}

void ObjectsPool::Cleanup() {
    for (PooledObject& slot : _Objects)
        if (GameObject* object = slot.Member.Get()) {
            // Off at once, so nothing of the old view animates until the end-of-frame destruction.
            object->SetActive(false);
            object->scene().Destroy(*object);
        }
    _Objects.clear();
}

void ObjectsPool::Park(GameObject& object) {
    object.transform().SetPosition(kParked);
    object.SetActive(false);
}

}  // namespace ts
