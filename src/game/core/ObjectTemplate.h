#pragma once
#include <functional>

namespace ts {

class GameObject;
class Scene;

// What an editor template is here: a factory that builds one object under the given parent (or at the top
// of the scene when there is none). The new object comes out active.
using ObjectTemplate = std::function<GameObject&(Scene&, GameObject* parent)>;

}  // namespace ts
