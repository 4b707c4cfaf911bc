#pragma once
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace ts {

class Material;
class MeshRenderer;

// One block of the landing field. The first scoring hit marks it used; it keeps its used look until the
// field is regenerated.
class BonusBlockController : public Behaviour {
public:
    int32_t Value = 0;      // added to the drop's bonus multiplier on the first hit
    bool UsedLook = false;  // the block shows its used material
    std::shared_ptr<Material> UsedMaterial;

    bool Used() const { return used_; }
    // Unused again, a block takes back the look it had before it was used.
    void SetUsed(bool used);
    // Marks the block used; true only for the hit that used it.
    bool Use();

private:
    bool used_ = false;
    std::vector<std::pair<MeshRenderer*, std::shared_ptr<Material>>> firstLook_;
};

}  // namespace ts
