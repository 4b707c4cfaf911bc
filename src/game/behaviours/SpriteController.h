#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class GameObject;
class Material;

// A floating icon: pops up, tilts back, spins and rises, and vanishes after a second.
class SpriteController : public Behaviour {
public:
    std::vector<std::shared_ptr<Material>> Sprites;  // the icons, picked by Show
    Weak<GameObject> SpriteMesh;  // the child whose renderer shows the icon
    float Timer = 0;
    float Scale = 0;
    float Angle = 0;

    void Show(int which);

protected:
    void Update() override;
};

}  // namespace ts
