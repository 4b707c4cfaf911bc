#pragma once
// What one frame draws, gathered from the scene's active objects in hierarchy order.
#include <memory>
#include <vector>

namespace ts {

class Light;
class Mesh;
class MeshRenderer;
class SkinnedMeshRenderer;
class ParticleSystem;
class Material;

struct DrawLists {
    struct MeshItem {
        MeshRenderer* renderer;
        std::shared_ptr<Mesh> mesh;
        std::shared_ptr<Material> material;
    };
    Light* light = nullptr;
    std::vector<MeshItem> meshes;
    std::vector<SkinnedMeshRenderer*> skinned;
    std::vector<ParticleSystem*> particles;
};

}  // namespace ts
