/*
 * Fills the parent object with a grid of Height rows by Width columns of bonus blocks, the
 * template for a cell drawn at random. Generate clears the old field first and then builds a new
 * one. ResetField keeps the blocks and only gives them back their unused look, so the layout
 * survives a repeated drop.
 */
#include "game/mountain/BonusBlockGenerator.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/mountain/BonusBlockController.h"

namespace ts {

void BonusBlockGenerator::Generate() {
    GameObject* parent = Parent.Get();
    if (!parent) {
        Log::Warn("BonusBlockGenerator: no parent object for the bonus blocks, field not generated");
        return;
    }
    Cleanup(*parent);

    // Empty templates are sorted out before the draw, so a cell cannot pick one. The old field is
    // already gone by now, even if no template is left.
    std::vector<const BlockTemplate*> templates;
    for (const BlockTemplate& t : BonusTemplates)
        if (t) templates.push_back(&t);
    if (templates.size() != BonusTemplates.size())
        Log::Warn("BonusBlockGenerator: {} empty block template(s) ignored", BonusTemplates.size() - templates.size());
    if (templates.empty()) {
        Log::Warn("BonusBlockGenerator: no block templates, field left empty");
        return;
    }

    Scene& world = scene();
    const int count = static_cast<int>(templates.size());
    for (int r = 0; r < Height; ++r)
        for (int c = 0; c < Width; ++c) {
            const BlockTemplate& make = *templates[Random::Range(0, count)];
            PlaceBlock(make(world, *parent), *parent, r, c);
        }
}

void BonusBlockGenerator::ResetField() {
    GameObject* parent = Parent.Get();
    if (!parent) return;
    for (Transform* child : parent->transform().children())
        if (auto* block = child->gameObject().Get<BonusBlockController>()) block->SetUsed(false);
}

void BonusBlockGenerator::Cleanup(GameObject& parent) {
    // Detach at once rather than wait for the end-of-frame destruction, so the new field is the only
    // thing under the parent as soon as this returns.
    std::vector<Transform*> children = parent.transform().children();
    // The loop walks a copy, because SetParent takes the child out of the parent's own list, which
    // must not change while being walked.
    for (Transform* child : children) {
        GameObject& block = child->gameObject();
        block.SetActive(false);
        scene().Destroy(block);
        child->SetParent(nullptr, false);
    }
}

void BonusBlockGenerator::PlaceBlock(GameObject& block, GameObject& parent, int row, int column) const {
    Transform& t = block.transform();
    if (t.parent() != &parent.transform()) t.SetParent(&parent.transform(), false);
    // With Width 4 and SizeX 2 the columns stand at x -5, -3, -1 and 1.
    const float x = -Width * 0.5f * SizeX - SizeX * 0.5f + SizeX * static_cast<float>(column);
    const float z = -Height * 0.5f * SizeZ - SizeZ * 0.5f + SizeZ * static_cast<float>(row);
    t.SetLocalPosition({x, 0.f, z});
    t.SetLocalRotation(Quat::Identity());
    t.SetLocalScale({SizeX, SizeY, SizeZ});
}

}  // namespace ts
