#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class GameObject;
class Scene;

// Lays out the landing field of bonus blocks under Parent: Width x Height cubes, regenerated with each
// level. The blocks come from templates, each a factory that builds one block under the given parent.
class BonusBlockGenerator : public Behaviour {
public:
    using BlockTemplate = std::function<GameObject&(Scene&, GameObject& parent)>;

    static constexpr float SizeX = 12.f;
    static constexpr float SizeY = 12.f;
    static constexpr float SizeZ = 12.f;
    static constexpr int Width = 30;
    static constexpr int Height = 30;

    // Picked from at random, one draw per block.
    std::vector<BlockTemplate> BonusTemplates;
    Weak<GameObject> Parent;

    // Replaces every child of Parent with a fresh field of blocks.
    void Generate();
    // Every block of the field unused again, with its first look.
    void ResetField();

private:
    void Cleanup(GameObject& parent);
    void PlaceBlock(GameObject& block, GameObject& parent, int row, int column) const;
};

}  // namespace ts
