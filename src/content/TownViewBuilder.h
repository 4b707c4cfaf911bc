#pragma once
// The town hub: the outdoor ground the walker stands on and the building interiors.
namespace ts {

class GameObject;
class Scene;

struct TownView {
    GameObject* root = nullptr;  // the whole hub
    GameObject* town = nullptr;  // the outdoor area
    GameObject* camera = nullptr;
};

TownView BuildTownView(Scene& scene);

}  // namespace ts
