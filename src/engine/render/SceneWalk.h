#pragma once
// Visits every active object of a scene in hierarchy order (roots in creation order, children in order),
// skipping inactive subtrees and objects already marked for destruction.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace ts {

template <typename F>
void VisitActive(GameObject& g, F& f) {
    if (g.destroyed() || !g.activeSelf()) return;
    f(g);
    for (Transform* child : g.transform().children()) VisitActive(child->gameObject(), f);
}

template <typename F>
void ForEachActive(Scene& scene, F f) {
    for (GameObject* root : scene.Roots()) VisitActive(*root, f);
}

}  // namespace ts
