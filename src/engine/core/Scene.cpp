/*
 * Keeps the scene's objects and systems and runs a frame over them: starts, as many fixed steps as
 * the accumulated time holds, updates, sequences, late updates, systems, then destruction.
 * Behaviours sit in behaviours_ under a slot number and the three hooked_ lists hold slots, so a
 * destroyed behaviour leaves a null that passes skip until CompactBehaviours renumbers. Destroy
 * only marks and queues; FlushDestroyed does the work at the end of Frame, once the hook passes
 * are over.
 */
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
    // Only the top is queued: DestroyNow takes its subtree along.
    pendingDestroy_.emplace_back(&object);
}

void Scene::Destroy(Component& component) {
    if (component.destroyed_) return;
    component.destroyed_ = true;
    pendingDestroyComponents_.emplace_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) { DestroyNow(object); }

// Runs OnDisable only if enabledCalled_ is set, then OnDestroy, then tells the systems, all before
// life_ is killed. The slot is set to null rather than erased, so the numbers in hooked_ and a
// loop running over behaviours_ stay right.
void Scene::DestroyComponentNow(Component& c) {
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->enabledCalled_) {
        b->enabledCalled_ = false;
        b->OnDisable();
    }
    c.OnDestroy();
    for (auto& s : systems_) s->ComponentDestroyed(c);
    c.destroyed_ = true;
    c.life_.Kill();
    if (auto* b = dynamic_cast<Behaviour*>(&c); b && b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b) {
        behaviours_[b->slot_] = nullptr;
        ++emptySlots_;
    }
}

namespace {
constexpr uint8_t kHookBits[3] = {1, 2, 4};  // Behaviour's fixed update, update and late update hooks
}  // namespace

// Slots grow in order of registration, so sorting a hook list by slot puts it in that order.
void Scene::Register(Behaviour& b) {
    b.slot_ = static_cast<uint32_t>(behaviours_.size());
    behaviours_.push_back(&b);
}

void Scene::HooksWanted(Behaviour& b) {
    for (int h = 0; h < 3; ++h) {
        uint8_t bit = kHookBits[h];
        // A set listed_ bit means the slot is already in that list; adding it twice would call the
        // hook twice per pass.
        if ((b.lacking_ & bit) || (b.listed_ & bit)) continue;
        b.listed_ |= bit;
        auto& list = hooked_[h];
        // Out of order only when an earlier one comes back: the next tidy sorts it in.
        if (!list.empty() && list.back() > b.slot_) hooksChanged_ = true;
        list.push_back(b.slot_);
    }
}

void Scene::TidyHooks() {
    hooksChanged_ = false;
    for (int h = 0; h < 3; ++h) {
        uint8_t bit = kHookBits[h];
        auto& list = hooked_[h];
        size_t kept = 0;
        for (uint32_t slot : list) {
            Behaviour* b = behaviours_[slot];
            if (!b) continue;
            if ((b->lacking_ & bit) || !b->isActiveAndEnabled()) {
                // Clearing the bit lets HooksWanted list the behaviour again when it comes back.
                b->listed_ &= static_cast<uint8_t>(~bit);
                continue;
            }
            list[kept++] = slot;
        }
        list.resize(kept);
        std::sort(list.begin(), list.end());
    }
}

void Scene::RunHook(int list, void (Behaviour::*hook)()) {
    if (hooksChanged_) TidyHooks();
    // Those that come in during the pass wait for the next: they are not started yet, or were turned
    // back on by a hook this frame.
    const auto& slots = hooked_[list];
    // The count is fixed here and slots are read by index, because a hook may add to this very
    // list and move its storage.
    const size_t n = slots.size();
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = behaviours_[slots[i]];
        if (!b || !b->isActiveAndEnabled()) {
            // Nothing is taken out during the pass; TidyHooks drops the entry at the start of the
            // next RunHook.
            hooksChanged_ = true;
            continue;
        }
        if (b->started_) (b->*hook)();
    }
}

// Closes the gaps and rewrites the hook lists to match. With A, null, B the survivors get slots 0
// and 1, and a list of 0, 2 becomes 0, 1. Relative order is kept, so a sorted list stays sorted.
// It must not run during a RunHook pass, which is reading those slots. FlushDestroyed calls it
// with 100 empty slots of 300 (400 > 300), but not with 100 of 500.
void Scene::CompactBehaviours() {
    constexpr uint32_t kGone = UINT32_MAX;
    std::vector<uint32_t> moved(behaviours_.size(), kGone);
    uint32_t n = 0;
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]) {
            moved[i] = n;
            b->slot_ = n;
            behaviours_[n++] = b;
        }
    behaviours_.resize(n);
    emptySlots_ = 0;
    for (auto& list : hooked_) {
        size_t kept = 0;
        for (uint32_t slot : list)
            if (moved[slot] != kGone) list[kept++] = moved[slot];
        list.resize(kept);
    }
}

// Each child takes itself out of children() through DetachChild near the end of its own call,
// which is what ends the loop below. The last step frees the object, so the reference is dead on
// return.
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
    // Swapped out first, since Start may cause more to be queued; those wait for the next
    // RunStarts. An entry skipped as inactive is not put back, and needs QueueStart again.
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
    // Hooks that read deltaTime get the step length during the pass; the frame's value comes back
    // afterwards for Update. fixedTime moves on only after the hooks and systems have run.
    float saved = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    RunHook(0, &Behaviour::FixedUpdate);
    for (auto& s : systems_) s->FixedStep(Time::fixedDeltaTime);
    Time::fixedTime += Time::fixedDeltaTime;
    Time::deltaTime = saved;
    Time::inFixedStep = false;
}

int Scene::Frame(float realDelta) {
    if (!(realDelta >= 0)) realDelta = 0;  // also catches NaN
    // The cap bounds the catch-up steps: with the default timing and an empty accumulator, a 2 s
    // stall counts as 1/3 s, which gives 16 steps of 0.02 s and carries about 0.013 s over.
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
        // Behaviours queued by this step start before the next one, or before Update.
        RunStarts();
    }
    RunHook(1, &Behaviour::Update);
    sequences_.Tick(Time::deltaTime);
    RunHook(2, &Behaviour::LateUpdate);
    for (auto& s : systems_) s->LateFrame();
    FlushDestroyed();
    return steps;
}

void Scene::BroadcastApplicationPause(bool paused) {
    // By index with the size read afresh, as a callback may add behaviours and move the vector.
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationPause(paused);
}

void Scene::BroadcastApplicationQuit() {
    for (size_t i = 0; i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled()) b->OnApplicationQuit();
}

void Scene::FlushDestroyed() {
    // OnDestroy may queue more, so this goes on until both queues are empty.
    while (!pendingDestroy_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Weak<GameObject>> objs;
        objs.swap(pendingDestroy_);
        for (auto& w : objs)
            if (GameObject* g = w.Get()) DestroyNow(*g);
        std::vector<Weak<Component>> comps;
        comps.swap(pendingDestroyComponents_);
        for (auto& w : comps) {
            Component* c = w.Get();
            // Already gone with its object, if that was destroyed above.
            if (!c) continue;
            GameObject& owner = c->gameObject();
            DestroyComponentNow(*c);
            auto& v = owner.components_;
            v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; }), v.end());
        }
    }
    // Renumbering touches every behaviour: only once a good share of the slots are empty.
    if (emptySlots_ > 64 && emptySlots_ * 4 > behaviours_.size()) CompactBehaviours();
}

}  // namespace ts
