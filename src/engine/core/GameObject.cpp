/*
 * Runs the lifecycle of components and behaviours as objects are switched on and off. A change of
 * activity first refreshes the cached flags of the whole subtree and only then calls hooks, so a
 * hook already sees the final state. Activate and Deactivate keep OnEnable and OnDisable paired
 * through enabledCalled_, whichever route leads to them.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Scene.h"

namespace ts {

Transform& Component::transform() const { return owner_->transform(); }
Scene& Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && !Component::destroyed() && gameObject().activeInHierarchy();
}

// Reached from the empty base hooks. Bits add up: lacking Update (2) and LateUpdate (4) gives 6.
void Behaviour::LacksHook(Hook hook) {
    lacking_ |= hook;
    scene().HookFoundEmpty();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes; the hooks follow when the object becomes
    // active.
    if (!gameObject().activeInHierarchy()) return;
    if (enabled)
        Activate();
    else
        Deactivate();
}

// Awake runs even for a disabled behaviour on an active object; OnEnable and Start wait until it
// is enabled.
void Behaviour::Activate() {
    if (!awoken_) {
        awoken_ = true;
        Awake();
    }
    // Awake may have disabled or destroyed the behaviour, or deactivated its object.
    if (!enabled_ || enabledCalled_ || destroyed() || !gameObject().activeInHierarchy()) return;
    enabledCalled_ = true;
    OnEnable();
    scene().HooksWanted(*this);
    if (!started_) scene().QueueStart(*this);
}

void Behaviour::Deactivate() {
    if (!enabledCalled_) return;
    enabledCalled_ = false;
    OnDisable();
}

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    // Layer 40 becomes 31, and if the object was on 31 already nobody is told.
    int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped == layer_) return;
    layer_ = clamped;
    if (placeWatchers_ > 0) PlaceChanged();
}

void GameObject::WatchPlace(bool watch) {
    placeWatchers_ += watch ? 1 : -1;
    transform_.watched_ = placeWatchers_ > 0;
}

// Walks the live list, so a component attached from OnPlaceChanged could invalidate the loop.
void GameObject::PlaceChanged() {
    for (auto& c : components_)
        if (!c->destroyed_) c->OnPlaceChanged();
}

void GameObject::RefreshActivity() {
    const Transform* p = transform_.parent();
    activeInHierarchy_ = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
    for (Transform* child : transform_.children()) child->gameObject().RefreshActivity();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component& comp = *c;
    // The owner must be set before OnAttach, since scene() and transform() go through it.
    comp.owner_ = this;
    components_.push_back(std::move(c));
    comp.OnAttach();
    if (auto* b = dynamic_cast<Behaviour*>(&comp)) {
        scene_.Register(*b);
        if (activeInHierarchy()) b->Activate();
    }
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    HierarchyActivityChanged(was);
}

void GameObject::HierarchyActivityChanged(bool wasActive) {
    RefreshActivity();
    bool now = activeInHierarchy();
    if (now != wasActive) PropagateActivity(now, true);
}

void GameObject::PropagateActivity(bool nowActive, bool root) {
    if (!root && !activeSelf_) return;  // this branch was and stays inactive
    // Hooks may change the hierarchy; walk a snapshot.
    std::vector<Weak<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& w : comps) {
        auto* b = dynamic_cast<Behaviour*>(w.Get());
        // Skips components that are gone, and stops calling hooks once an earlier one has switched
        // the object back.
        if (!b || b->destroyed() || activeInHierarchy() != nowActive) continue;
        if (nowActive)
            b->Activate();
        else
            b->Deactivate();
    }
    std::vector<Weak<GameObject>> kids;
    for (Transform* t : transform_.children()) kids.emplace_back(&t->gameObject());
    for (auto& k : kids)
        if (GameObject* g = k.Get()) g->PropagateActivity(nowActive, false);
}

}  // namespace ts
