#pragma once
// A loaded model: its node tree at rest, the surfaces hung on the nodes, the skinned surfaces with the
// joints they follow, and the animation clips over the nodes. Loaded once and shared by every instance
// (see ModelCache); Instantiate builds the scene objects of one instance.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace ts {

class GameObject;
class Scene;

struct ModelNode {
    std::string name;
    int parent = -1;  // always before the node itself
    Vec3 position{};
    Quat rotation{};
    Vec3 scale{1, 1, 1};
};

struct ModelSurface {
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    int node = -1;        // static surfaces: the node they hang on, in its space
    bool tinted = false;  // its material's name starts with "Tint": multiplied by the instance colour
};

struct Model {
    std::string name;
    bool standIn = false;  // the file was missing or damaged; this is a placeholder box
    std::vector<ModelNode> nodes;
    std::vector<ModelSurface> surfaces;
    // In model space at rest; Mesh::skinWeights index joints.
    std::vector<ModelSurface> skinnedSurfaces;
    std::vector<int> joints;  // node index of each skin bone
    // Clip tracks are indexed by node.
    std::vector<std::shared_ptr<const AnimationClip>> clips;
    Bounds bounds;  // of every surface at rest, in model space

    int FindNode(const std::string& nodeName) const;
    const AnimationClip* FindClip(const std::string& clipName) const;
    // Rest transform of a node in model space.
    Vec3 RestPosition(int node) const;

    // Builds one instance under parent: an object per node, renderers for the surfaces (instances share
    // meshes and materials, so equal ones draw together), and an Animator over the nodes when the model
    // has clips ("Idle" is the default clip when there is one). Tinted materials take tint.
    GameObject& Instantiate(Scene& scene, GameObject* parent, Color tint = {1, 1, 1, 1}) const;
    // The material a tinted surface wears for that colour, shared by every instance of that colour.
    std::shared_ptr<Material> TintedMaterial(const ModelSurface& surface, Color tint) const;

private:
    mutable std::map<std::pair<const Material*, uint32_t>, std::shared_ptr<Material>> tinted_;
};

}  // namespace ts
