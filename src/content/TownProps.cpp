/*
 * Builds the town's props out of coloured boxes, invisible colliders and library models. Most
 * helpers take the bottom centre of the thing they place, and Block and Solid turn that into the
 * box centre. Model and Person ask ModelCache whether the real model is there and otherwise put up
 * boxes in its place. Meshes and materials come from static caches that last for the whole run and
 * take no lock, so build from one thread and treat what they return as shared.
 */
#include "content/TownProps.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include "content/HudIcons.h"
#include "content/HudStyle.h"
#include "content/ModelLibrary.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "engine/render/ModelCache.h"
#include "engine/render/Primitives.h"
#include "engine/render/TextLabel3D.h"
#include "engine/render/Texture.h"
#include "engine/ui/IconBitmap.h"
#include "engine/ui/UIIcons.h"

namespace ts::TownProps {

namespace {
constexpr Color kTrunk = Color::FromRgb(0x8A5A3B);
constexpr Color kLeaves[] = {Color::FromRgb(0x5DA850), Color::FromRgb(0x3F8F3F), Color::FromRgb(0x7CC36A)};
constexpr Color kWood = Color::FromRgb(0xC99A66);
constexpr Color kMetal = Color::FromRgb(0x5F6770);
constexpr Color kSkin = Color::FromRgb(0xF1C9A5);
constexpr Color kHair = Color::FromRgb(0x3B2A1E);
constexpr Color kArrow = Color::FromRgb(0xF28C28);

constexpr int kBadgePixels = 256;

// The badge's picture, made once per icon and ring colour: every plate with it shares the material.
std::shared_ptr<Material> BadgeMaterial(const std::string& icon, Color ring) {
    // Keyed by icon and packed ring colour, so a later change to one badge's material shows on
    // every badge with the same pair.
    static std::map<std::pair<std::string, uint32_t>, std::shared_ptr<Material>> made;
    auto key = std::make_pair(icon, UIIcons::ToU32(ring));
    if (auto it = made.find(key); it != made.end()) return it->second;
    // Icons are registered on the first miss, then looked up again. If the second lookup fails
    // too, the drawing below skips the null sprite and leaves a bare disc.
    if (!UIIcons::Find(icon)) HudIcons::RegisterAll();
    const UISprite* sprite = UIIcons::Find(icon);
    if (!sprite || !sprite->draw) UIIcons::ReportMissing(icon);
    // Sizes are shares of the picture's width: the ring lies between radius 0.49 and 0.41. The
    // icon's square reaches 0.27 each way, so its corners are about 0.38 from the centre and stay
    // inside the inner disc.
    auto draw = [sprite, ring](ImDrawList* l, const IconRect& r, Color) {
        ImVec2 c = r.center();
        float s = r.width();
        l->AddCircleFilled(c, s * 0.49f, UIIcons::ToU32(ring), 64);
        l->AddCircleFilled(c, s * 0.41f, UIIcons::ToU32(HudStyle::kPanel), 64);
        if (sprite && sprite->draw)
            sprite->draw(l, {{c.x - s * 0.27f, c.y - s * 0.27f}, {c.x + s * 0.27f, c.y + s * 0.27f}}, {1, 1, 1, 1});
    };
    // The ground under the disc is see-through in the ring's colour, so filtering fades the edge into it.
    Bitmap picture = IconBitmap::Draw(draw, kBadgePixels, {ring.r, ring.g, ring.b, 0});
    // The plane's first row of texels lies on its near (-z) edge, towards the town camera: turned over, the
    // picture reads the right way up from where the camera looks.
    picture.FlipRows();
    auto texture = std::make_shared<Texture>(std::move(picture));
    // Without wrapping, filtering at one edge of the picture cannot pick up texels from the
    // opposite edge, which the disc nearly touches.
    texture->repeat = false;
    auto material = std::make_shared<Material>(Color{1, 1, 1, 1});
    material->name = "Badge " + icon;
    material->texture = texture;
    // The corners outside the disc have zero alpha and would show as a solid square without this.
    material->seeThrough = true;
    material->castShadows = false;
    made.emplace(key, material);
    return material;
}

// Blocks of one size share one mesh (as blocks of one colour share one material), so the town's many
// posts, rails and trees draw as a few instanced batches rather than one draw each.
const std::shared_ptr<Mesh>& CubeOf(Vec3 size) {
    static std::map<std::tuple<float, float, float>, std::shared_ptr<Mesh>> made;
    // The lookup inserts a null pointer for a new size, which the next line fills. Sizes must
    // match exactly to share a mesh. The returned reference stays valid because a std::map does
    // not move its entries.
    std::shared_ptr<Mesh>& m = made[{size.x, size.y, size.z}];
    if (!m) m = Primitives::Cube(size);
    return m;
}

void Draw(GameObject& g, Vec3 size, Color color, const std::string& name) {
    g.Add<MeshFilter>(CubeOf(size));
    g.Add<MeshRenderer>(Paint(name, color));
}
}  // namespace

// Finds the material by exact colour. The name is used only when the colour is new: the paddock's
// trough and the tree trunks have the same brown, so whichever is built first names the material
// for both. Recolouring a returned material would repaint every block that uses it.
std::shared_ptr<Material> Paint(const std::string& name, Color c) {
    // Blocks of one colour share one material, so they draw together.
    static std::vector<std::shared_ptr<Material>> made;
    for (auto& m : made)
        if (m->color == c) return m;
    auto m = std::make_shared<Material>(c);
    m->name = name;
    made.push_back(m);
    return m;
}

// base is the middle of the underside, and the object itself sits at the box's centre: a rail with
// base 0.45 and height 0.15 is placed at 0.525. Anything attached to the returned object is
// therefore measured from the centre, not from the floor.
GameObject& Block(Scene& scene, GameObject& parent, const std::string& name, Vec3 base, Vec3 size, Color color,
                  bool collide) {
    GameObject& g = scene.Create(name, &parent);
    g.transform().SetLocalPosition(base + Vec3{0, size.y * 0.5f, 0});
    Draw(g, size, color, name);
    if (collide) g.Add<BoxCollider>(size);
    return g;
}

// The unseen twin of Block, with the same placement rule, so a caller can swap one for the other
// without moving the collider.
GameObject& Solid(Scene& scene, GameObject& parent, const std::string& name, Vec3 base, Vec3 size) {
    GameObject& g = scene.Create(name, &parent);
    g.transform().SetLocalPosition(base + Vec3{0, size.y * 0.5f, 0});
    g.Add<BoxCollider>(size);
    return g;
}

// Turns the model's marker nodes into colliders and returns how many it made, 0 when the model has
// none. Only a node's position and own scale are used, so a rotated marker still gives a box
// aligned with the parent.
int ModelSolids(Scene& scene, GameObject& parent, const std::string& model, Vec3 base) {
    const auto& m = *ModelCache::Get(model);
    int count = 0;
    for (size_t i = 0; i < m.nodes.size(); ++i) {
        const ModelNode& n = m.nodes[i];
        if (n.name.rfind("Solid.", 0) != 0) continue;
        // The scale is a half extent: a node scaled {1, 0.5, 1} becomes a box 2 by 1 by 2.
        Vec3 size = n.scale * 2.f;
        Vec3 centre = base + m.RestPosition(static_cast<int>(i));
        // Solid expects the underside and adds half the height again, so it is taken off the
        // centre first.
        Solid(scene, parent, n.name, centre - Vec3{0, size.y * 0.5f, 0}, size);
        ++count;
    }
    return count;
}

GameObject& Model(Scene& scene, GameObject& parent, const std::string& model, Vec3 base, Vec3 standInSize,
                  Color standIn) {
    if (!ModelCache::Get(model, standInSize)->standIn) {
        GameObject& g = ModelLibrary::Spawn(scene, parent, model);
        g.transform().SetLocalPosition(base);
        return g;
    }
    GameObject& holder = scene.Create(model, &parent);
    holder.transform().SetLocalPosition(base);
    Block(scene, holder, model + " stand-in", {}, standInSize, standIn, false);
    return holder;
}

void Label(GameObject& object, const std::string& text, Vec3 offset, float worldHeight, Color color, float maxWidth) {
    auto& l = object.Add<TextLabel3D>();
    l.text = text;
    l.offset = offset;
    l.worldHeight = worldHeight;
    l.maxWorldWidth = maxWidth;
    l.color = color;
}

GameObject& GroundBadge(Scene& scene, GameObject& parent, const std::string& icon, Vec3 at, float size, Color ring) {
    // One plane of side 1 serves all badges; the scale below gives each its size, so the mesh is
    // never rebuilt.
    static const std::shared_ptr<Mesh> square = Primitives::Plane(1.f, Color{1, 1, 1, 1});
    GameObject& g = scene.Create("Badge " + icon, &parent);
    g.transform().SetLocalPosition(at);
    g.transform().SetLocalScale({size, 1, size});
    g.Add<MeshFilter>(square);
    g.Add<MeshRenderer>(BadgeMaterial(icon, ring));
    return g;
}

GameObject& Floor(Scene& scene, GameObject& parent, const std::string& name, Vec3 centre, Vec2 size, Color color,
                  bool drawn) {
    // The centre is on the walking surface, and the box hangs one unit below it: a floor at y 0
    // fills -1 to 0. The y of size is the depth along z.
    Vec3 base = centre - Vec3{0, 1, 0}, box{size.x, 1, size.y};
    GameObject& g = drawn ? Block(scene, parent, name, base, box, color, true) : Solid(scene, parent, name, base, box);
    g.SetLayer(kGroundLayer);
    return g;
}

GameObject& Tree(Scene& scene, GameObject& parent, Vec3 base, float height, bool solid) {
    GameObject& tree = scene.Create("Tree", &parent);
    tree.transform().SetLocalPosition(base);
    // Every tree is the same tree scaled to its height, so all of them share three meshes.
    constexpr float kBuiltHeight = 5.f;
    tree.transform().SetLocalScale(Vec3::One() * (height / kBuiltHeight));
    // The parts are children of the scaled object, so they must be laid out at the built height.
    // Using the requested height here would apply it twice: a tree of 4 is built at 5 and scaled
    // by 0.8.
    height = kBuiltHeight;
    float trunk = height * 0.35f;
    Block(scene, tree, "Trunk", {}, {0.35f, trunk, 0.35f}, kTrunk, solid);
    // The shade comes from the position, so a tree keeps its colour from run to run. At x 2, z 1
    // the sum is 17 and the remainder 2. The absolute value keeps the index from going negative.
    int shade = static_cast<int>(std::fabs(base.x * 7 + base.z * 3)) % 3;
    float crown = height * 0.45f;
    Block(scene, tree, "Crown", {0, trunk, 0}, {crown, height - trunk, crown}, kLeaves[shade], false);
    Block(scene, tree, "CrownTop", {0, height - 0.2f, 0}, {crown * 0.6f, 0.5f, crown * 0.6f}, kLeaves[(shade + 1) % 3],
          false);
    return tree;
}

// Length and direction come from x and z alone, so both ends are expected at the same height.
void Fence(Scene& scene, GameObject& parent, Vec3 a, Vec3 b) {
    Vec3 d = b - a;
    float len = std::sqrt(d.x * d.x + d.z * d.z);
    GameObject& fence = scene.Create("Fence", &parent);
    fence.transform().SetLocalPosition((a + b) * 0.5f);
    // Turns the fence's local z axis onto the line from a to b: a run along +x gives 90 degrees,
    // one along +z gives 0.
    fence.transform().SetLocalRotation(Quat::AngleAxis(std::atan2(d.x, d.z) * kRad2Deg, Vec3::Up()));
    Block(scene, fence, "Rail", {0, 0.45f, 0}, {0.12f, 0.15f, len}, kWood, false);
    Block(scene, fence, "Rail", {0, 0.8f, 0}, {0.12f, 0.15f, len}, kWood, false);
    // The 0.01 allows for rounding as z is summed, so the post at the far end is not lost. A fence
    // 18 long gets 10 posts.
    for (float z = -len * 0.5f; z <= len * 0.5f + 0.01f; z += 2.f)
        Block(scene, fence, "Post", {0, 0, z}, {0.18f, 1.1f, 0.18f}, kWood, false);
    // One box covers the whole run from the ground to 1.2, just above the posts, so there is no
    // gap to slip through between them.
    GameObject& wall = scene.Create("FenceCollider", &fence);
    wall.transform().SetLocalPosition({0, 0.6f, 0});
    wall.Add<BoxCollider>(Vec3{0.3f, 1.2f, len});
}

GameObject& Bench(Scene& scene, GameObject& parent, Vec3 base, float yaw) {
    GameObject& bench = scene.Create("Bench", &parent);
    bench.transform().SetLocalPosition(base);
    bench.transform().SetLocalRotation(Quat::AngleAxis(yaw, Vec3::Up()));
    Block(scene, bench, "Seat", {0, 0.4f, 0}, {1.8f, 0.1f, 0.5f}, kWood, false);
    Block(scene, bench, "Back", {0, 0.5f, 0.22f}, {1.8f, 0.5f, 0.08f}, kWood, false);
    // The only part with a collider; the seat and back are just drawn.
    Block(scene, bench, "Legs", {0, 0, 0}, {1.6f, 0.4f, 0.4f}, kMetal, true);
    return bench;
}

GameObject& Lamp(Scene& scene, GameObject& parent, Vec3 base) {
    GameObject& lamp = scene.Create("Lamp", &parent);
    lamp.transform().SetLocalPosition(base);
    Block(scene, lamp, "Pole", {}, {0.15f, 3.2f, 0.15f}, kMetal, true);
    Block(scene, lamp, "Light", {0, 3.2f, 0}, {0.45f, 0.35f, 0.45f}, Color::FromRgb(0xFFF3C4), false);
    return lamp;
}

GameObject& Person(Scene& scene, GameObject& parent, const std::string& model, Vec3 base, Color clothes) {
    GameObject& holder = scene.Create(model, &parent);
    holder.transform().SetLocalPosition(base);
    if (!ModelCache::Get(model, {0.6f, 1.8f, 0.4f})->standIn) {
        ModelLibrary::Spawn(scene, holder, model, clothes);
        return holder;
    }
    Block(scene, holder, "Legs", {}, {0.45f, 0.75f, 0.3f}, Color::FromRgb(0x3E4A5C), false);
    Block(scene, holder, "Body", {0, 0.75f, 0}, {0.6f, 0.65f, 0.38f}, clothes, false);
    Block(scene, holder, "Head", {0, 1.4f, 0}, {0.42f, 0.4f, 0.42f}, kSkin, false);
    Block(scene, holder, "Hair", {0, 1.76f, -0.02f}, {0.44f, 0.08f, 0.44f}, kHair, false);
    Block(scene, holder, "Nose", {0, 1.55f, 0.22f}, {0.08f, 0.08f, 0.06f}, kSkin, false);
    return holder;
}

GameObject& GoalArrow(Scene& scene, GameObject& parent, Vec3 at) {
    GameObject& arrow = Model(scene, parent, "arrow_float", at, {0.6f, 0.6f, 0.6f}, kArrow);
    // Model names the object after the model; renaming it here gives the arrow one name with or
    // without the real model.
    arrow.SetName("TutorialArrow");
    // The stand-in diamond points down at the goal.
    if (ModelCache::Get("arrow_float")->standIn) arrow.transform().GetChild(0)->SetLocalRotation(Quat::Euler(45, 0, 45));
    // Starts hidden. Doorway and BuildPlate hand the arrow to their controllers, and it stays
    // unseen until something activates it.
    arrow.SetActive(false);
    return arrow;
}

}  // namespace ts::TownProps
