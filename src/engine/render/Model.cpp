/*
 * Turns a loaded model into scene objects, and answers lookups by node or clip name. Instantiate
 * creates one object per node in node order, then uses that same numbering to hang surfaces,
 * resolve joints and feed the animator. Instances share the model's meshes, and tinted material
 * copies are kept in the model so that equal tints share one.
 */
#include "engine/render/Model.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Mat4.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace ts {

namespace {
uint32_t Pack(Color c) {
    // Adding 0.5 before truncating rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
    // Clamping first keeps each channel inside its own eight bits of the key.
    auto byte = [](float f) { return static_cast<uint32_t>(Clamp01(f) * 255.f + 0.5f); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | byte(c.a);
}
}  // namespace

int Model::FindNode(const std::string& nodeName) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Model::FindClip(const std::string& clipName) const {
    for (const auto& c : clips)
        if (c->name == clipName) return c.get();
    return nullptr;
}

Vec3 Model::RestPosition(int node) const {
    Mat4 m = Mat4::Identity();
    // Climbs from the node to its root, multiplying each parent on the left so that the node's own
    // transform applies first. An index out of range skips the loop and yields the origin.
    for (int n = node; n >= 0 && n < static_cast<int>(nodes.size()); n = nodes[static_cast<size_t>(n)].parent) {
        const ModelNode& d = nodes[static_cast<size_t>(n)];
        m = Mat4::TRS(d.position, d.rotation, d.scale) * m;
    }
    return m.MultiplyPoint3x4({});
}

std::shared_ptr<Material> Model::TintedMaterial(const ModelSurface& surface, Color tint) const {
    if (!surface.tinted || !surface.material) return surface.material;
    // The reference points into the map, so assigning m below fills the cache. Tints that round to
    // the same bytes share the copy made for the first of them, and later edits to the source
    // material do not reach it.
    auto& m = tinted_[{surface.material.get(), Pack(tint)}];
    if (!m) {
        m = std::make_shared<Material>(*surface.material);
        Color c = surface.material->color;
        m->color = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    return m;
}

GameObject& Model::Instantiate(Scene& scene, GameObject* parent, Color tint) const {
    GameObject& root = scene.Create(name, parent);
    std::vector<GameObject*> objects;
    objects.reserve(nodes.size());
    for (const ModelNode& n : nodes) {
        // Relies on parents coming before their children in nodes: the parent's object must
        // already be in the list when its index is looked up.
        GameObject* p = n.parent >= 0 ? objects[static_cast<size_t>(n.parent)] : &root;
        GameObject& g = scene.Create(n.name, p);
        g.transform().SetLocalPosition(n.position);
        g.transform().SetLocalRotation(n.rotation);
        g.transform().SetLocalScale(n.scale);
        objects.push_back(&g);
    }
    for (const ModelSurface& s : surfaces) {
        GameObject* host = s.node >= 0 && s.node < static_cast<int>(objects.size()) ? objects[static_cast<size_t>(s.node)]
                                                                                    : &root;
        // A second surface on one node needs an object of its own: one renderer per object.
        if (host->Get<MeshRenderer>()) host = &scene.Create(host->name() + "Surface", host);
        host->Add<MeshFilter>(s.mesh);
        host->Add<MeshRenderer>(TintedMaterial(s, tint));
    }
    if (!skinnedSurfaces.empty()) {
        std::vector<Transform*> bones;
        // A joint out of range still takes a slot, as null, because the mesh's skin weights refer
        // to bones by their position in this list.
        for (int j : joints) bones.push_back(j >= 0 && j < static_cast<int>(objects.size())
                                                 ? &objects[static_cast<size_t>(j)]->transform()
                                                 : nullptr);
        for (const ModelSurface& s : skinnedSurfaces) {
            GameObject& skin = scene.Create("Skin", &root);
            auto& r = skin.Add<SkinnedMeshRenderer>();
            r.sharedMesh = s.mesh;
            r.material = TintedMaterial(s, tint);
            r.SetBones(bones);
            // Comes after SetBones and before anything animates, while the node objects still
            // stand in the rest pose set above.
            r.CaptureBindPoses();
        }
    }
    if (!clips.empty()) {
        auto& animator = root.Add<Animator>();
        std::vector<Transform*> bones;
        // Clip tracks are indexed by node, so the animator gets every node's transform in order,
        // not just the skin joints.
        for (GameObject* g : objects) bones.push_back(&g->transform());
        animator.SetBones(bones);
        for (const auto& c : clips) animator.AddClip(c);
        animator.SetDefaultClip("Idle");
    }
    return root;
}

}  // namespace ts
