#include "content/BonusBlockTemplates.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ModelCache.h"
#include "engine/render/Primitives.h"
#include "game/mountain/BonusBlockController.h"

namespace ts {

namespace {

// In the block's own unit space: the generator scales every block by its spacing. The pads are sunk into
// the landing ground with their tops flush with it, so a member landing on a pad strikes the ground too.
constexpr Vec3 kPadSize{0.85f, 0.1f, 0.85f};
constexpr Vec3 kPadCenter{0, -0.05f + 0.002f, 0};
constexpr float kMarksDistance = 90.f;

std::shared_ptr<Material> PadMaterial(Color c) {
    auto m = std::make_shared<Material>();
    m->name = "bonus pad";
    m->color = c;
    return m;
}

// The pad's face (its "Tint" surface, coloured by value) and the rest of the model (frame, the value
// written on top); a plain slab when the model is missing.
struct PadLook {
    std::shared_ptr<Mesh> face, rest;
    std::shared_ptr<Material> faceMaterial, restMaterial;
};

// The pads lie flush with the ground, so they cast no shadow worth the shadow pass's time (900 of them).
std::shared_ptr<Material> Shadowless(const std::shared_ptr<Material>& m) {
    auto copy = std::make_shared<Material>(*m);
    copy->castShadows = false;
    return copy;
}

PadLook LookOfPad(int value, Color colour) {
    PadLook look;
    auto model = ModelCache::Get("bonus_pad_" + std::to_string(value), kPadSize);
    for (const ModelSurface& s : model->surfaces) {
        if (s.tinted && !look.face) {
            look.face = s.mesh;
            look.faceMaterial = Shadowless(model->TintedMaterial(s, colour));
        } else if (!s.tinted && !look.rest) {
            look.rest = s.mesh;
            look.restMaterial = Shadowless(s.material);
        }
    }
    if (!look.face) {
        look.face = Primitives::Cube(kPadSize);
        for (Vec3& v : look.face->vertices) v += kPadCenter;
        look.face->MarkChanged();
        look.faceMaterial = Shadowless(PadMaterial(colour));
        look.rest = nullptr;
    }
    return look;
}

BonusBlockGenerator::BlockTemplate MakePad(int value, Color colour) {
    PadLook look = LookOfPad(value, colour);
    static auto used = Shadowless(PadMaterial({0.35f, 0.35f, 0.38f}));
    return [=](Scene& scene, GameObject& parent) -> GameObject& {
        GameObject& block = scene.Create("Bonus" + std::to_string(value), &parent);
        block.SetTag("Finish");
        block.Add<MeshFilter>(look.face);
        block.Add<MeshRenderer>().material = look.faceMaterial;
        if (look.rest) {
            GameObject& marks = scene.Create("Marks", &block);
            marks.Add<MeshFilter>(look.rest);
            // The value written on the pad reads from the landing, not from the top of the mountain.
            marks.Add<MeshRenderer>(look.restMaterial).maxDrawDistance = kMarksDistance;
        }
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
