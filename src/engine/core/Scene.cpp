#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace ts {

Scene::Scene() = default;

Scene::~Scene() {
    // Objects first, while the systems they talk to still exist; children before parents.
    while (!objects_.empty()) {
        GameObject* root = nullptr;
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
            if (!(*it)->transform().parent()) { root = it->get(); break; }
        if (!root) root = objects_.back().get();
        DestroyNow(*root);
    }
    systems_.clear();
}

GameObject& Scene::Create(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& g = *objects_.back();
    if (parent) g.transform().SetParent(&parent->transform(), false);
    return g;
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    // Mark the whole subtree now so that it reads as gone for the rest of the frame.
    std::vector<GameObject*> stack{&object};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->destroyed_ = true;
        for (Transform* t : g->transform().children()) stack.push_back(&t->gameObject());
    }
    pendingDestroy_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    pendingDestroyComponents_.emplace_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }

void Scene::DestroyComponentNow(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
    c.OnDestroy();
    for (auto& s : systems_) s->ComponentDestroyed(c);
    c.destroyed_ = true;
    c.life_.Kill();
    for (auto& b : behaviours_)
        if (b == &c) b = nullptr;
    behavioursDirty_ = true;
}

void Scene::DestroyNow(GameObject& object) {
    // Children first, last child first, so parents outlive what hangs off them.
    while (!object.transform().children().empty())
        DestroyNow(object.transform().children().back()->gameObject());
    object.destroyed_ = true;
    for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it)
        if (!(*it)->life_.Alive()) continue;
        else DestroyComponentNow(**it);
    object.life_.Kill();
    if (Transform* p = object.transform().parent()) p->DetachChild(&object.transform());
    object.transform().parent_ = nullptr;
    object.transform().Invalidate();
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);
}

GameObject* Scene::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::FindIncludingInactive(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name() == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::FindWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->transform().parent()) out.push_back(o.get());
    return out;
}

void Scene::RunStarts() {
    std::vector<Weak<Component>> pending;
    pending.swap(pendingStart_);
    for (auto& w : pending) {
        auto* b = static_cast<Behaviour*>(w.Get());
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->Start();
    }
}

void Scene::FixedStep() {
    Time::inFixedStep = true;
    float saved = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->FixedUpdate();
    }
    for (auto& s : systems_) s->FixedStep(Time::fixedDeltaTime);
    Time::fixedTime += Time::fixedDeltaTime;
    Time::deltaTime = saved;
    Time::inFixedStep = false;
}

int Scene::Frame(float realDelta) {
    if (!(realDelta >= 0)) realDelta = 0;  // also catches NaN
    Time::unscaledDeltaTime = std::min(realDelta, Time::maximumDeltaTime);
    Time::deltaTime = Time::unscaledDeltaTime * std::max(Time::timeScale, 0.f);
    Time::unscaledTime += Time::unscaledDeltaTime;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    RunStarts();
    int steps = 0;
    accumulator_ += Time::deltaTime;
    // A tiny tolerance keeps 50 steps in exactly one second of 1/60 frames despite rounding.
    while (accumulator_ + 1e-7 >= Time::fixedDeltaTime) {
        FixedStep();
        accumulator_ -= Time::fixedDeltaTime;
        ++steps;
        RunStarts();
    }
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->Update();
    }
    sequences_.Tick(Time::deltaTime);
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started_ && b->isActiveAndEnabled()) b->LateUpdate();
    }
    for (auto& s : systems_) s->LateFrame();
    FlushDestroyed();
    return steps;
}

void Scene::BroadcastApplicationPause(bool paused) {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationQuit() {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationQuit();
}

void Scene::FlushDestroyed() {
    while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Weak<GameObject>> objs;
        objs.swap(pendingDestroy_);
        for (auto& w : objs)
            if (GameObject* g = w.Get()) DestroyNow(*g);
        std::vector<Weak<Component>> comps;
        comps.swap(pendingDestroyComponents_);
        for (auto& w : comps) {
            Component* c = w.Get();
            if (!c) continue;
            GameObject& owner = c->gameObject();
            DestroyComponentNow(*c);
            auto& v = owner.components_;
            v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
        }
    }
    if (behavioursDirty_) {
        behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
        behavioursDirty_ = false;
    }
}

}  // namespace ts
