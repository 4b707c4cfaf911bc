#include "content/BonusBlockTemplates.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/mountain/BonusBlockController.h"

namespace ts {

namespace {

// In the block's own unit space: the generator scales every block by its spacing. The pads are sunk into
// the landing ground with their tops flush with it, so a member landing on a pad strikes the ground too.
constexpr Vec3 kPadSize{0.85f, 0.1f, 0.85f};
constexpr Vec3 kPadCenter{0, -0.05f + 0.002f, 0};

std::shared_ptr<Material> PadMaterial(Color c) {
    auto m = std::make_shared<Material>();
    m->name = "bonus pad";
    m->color = c;
    return m;
}

BonusBlockGenerator::BlockTemplate MakePad(int value, Color colour) {
    auto mesh = Primitives::Cube(kPadSize);
    for (Vec3& v : mesh->vertices) v += kPadCenter;
    mesh->MarkChanged();
    auto material = PadMaterial(colour);
    static auto used = PadMaterial({0.35f, 0.35f, 0.38f});
    return [=](Scene& scene, GameObject& parent) -> GameObject& {
        GameObject& block = scene.Create("Bonus" + std::to_string(value), &parent);
        block.SetTag("Finish");
        block.Add<MeshFilter>(mesh);
        block.Add<MeshRenderer>().material = material;
        block.Add<BoxCollider>(kPadSize, kPadCenter);
        auto& controller = block.Add<BonusBlockController>();
        controller.Value = value;
        controller.UsedMaterial = used;
        return block;
    };
}

}  // namespace

std::vector<BonusBlockGenerator::BlockTemplate> MakeBonusBlockTemplates() {
    // More low pads than high ones: the field is mostly ones with a scattering of fives.
    return {MakePad(1, {0.30f, 0.75f, 0.35f}), MakePad(1, {0.30f, 0.75f, 0.35f}), MakePad(1, {0.30f, 0.75f, 0.35f}),
            MakePad(2, {0.25f, 0.55f, 0.90f}), MakePad(2, {0.25f, 0.55f, 0.90f}), MakePad(5, {0.95f, 0.75f, 0.15f})};
}

}  // namespace ts
