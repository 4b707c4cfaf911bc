/*
 * Assembles a crew member from a table of parts: a hierarchy of kinematic bodies joined at their
 * pivots, a skinned body over them, a face, a name tag, an animator and the controllers that tie
 * them together. The part index is the shared key: it orders the table, the bones, the vertex bone
 * indices and, less the root, the animation tracks. The look comes from the crew model when that
 * fits the table, otherwise from boxes built here. Meshes and materials are made once and shared,
 * while bodies and joints are made anew for each member.
 */
#include "content/CrewMemberTemplate.h"

#include <memory>
#include <vector>

#include "content/CrewAnimations.h"
#include "content/CrewModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConeTwistJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/crowd/CollideController.h"
#include "game/crowd/PlayerCrowdMemberController.h"

namespace ts {

namespace {
using P = ColliderPart;

// About 72 kg in all; the pelvis is the root and scores as the chest.
const std::array<CrewPartSpec, CrewMemberTemplate::kPartCount> kParts = {{
    {"Pelvis", -1, {0, 0, 0}, P::Chest, 10.f, 0, {0.34f, 0.2f, 0.2f}, {0, 0.95f, 0}, 0, {}},
    {"Chest", 0, {0, 1.05f, 0}, P::Chest, 20.f, 0, {0.36f, 0.45f, 0.22f}, {0, 0.23f, 0}, 1, {30, 30, 25}},
    {"Head", 1, {0, 0.47f, 0}, P::Head, 6.f, 1, {0.13f, 0, 0}, {0, 0.14f, 0}, 1, {40, 40, 50}},
    {"LeftArmUpper", 1, {0.25f, 0.42f, 0}, P::LeftArmUpper, 3.f, 2, {0.06f, 0.32f, 0}, {0, -0.15f, 0}, 1, {80, 80, 45}},
    {"LeftArmLower", 3, {0, -0.3f, 0}, P::LeftArmLower, 2.5f, 2, {0.05f, 0.42f, 0}, {0, -0.19f, 0}, 2, {0, 140, 0}},
    {"RightArmUpper", 1, {-0.25f, 0.42f, 0}, P::RightArmUpper, 3.f, 2, {0.06f, 0.32f, 0}, {0, -0.15f, 0}, 1, {80, 80, 45}},
    {"RightArmLower", 5, {0, -0.3f, 0}, P::RightArmLower, 2.5f, 2, {0.05f, 0.42f, 0}, {0, -0.19f, 0}, 2, {0, 140, 0}},
    {"LeftLegUpper", 0, {0.1f, 0.88f, 0}, P::LeftLegUpper, 8.f, 2, {0.08f, 0.46f, 0}, {0, -0.21f, 0}, 1, {60, 30, 20}},
    {"LeftLegLower", 7, {0, -0.43f, 0}, P::LeftLegLower, 4.5f, 2, {0.065f, 0.45f, 0}, {0, -0.215f, 0}, 2, {-130, 0, 0}},
    {"RightLegUpper", 0, {-0.1f, 0.88f, 0}, P::RightLegUpper, 8.f, 2, {0.08f, 0.46f, 0}, {0, -0.21f, 0}, 1, {60, 30, 20}},
    {"RightLegLower", 9, {0, -0.43f, 0}, P::RightLegLower, 4.5f, 2, {0.065f, 0.45f, 0}, {0, -0.215f, 0}, 2, {-130, 0, 0}},
}};

// The look of each part in the body mesh: a box in the part's frame (pelvis: the root's frame).
struct PartLook {
    Vec3 center, size;
};
// Same order as kParts, and read with the same index. These boxes are only what is seen and may
// differ from the colliders: the head is drawn as a box but collides as a sphere.
const std::array<PartLook, CrewMemberTemplate::kPartCount> kLooks = {{
    {{0, 0.95f, 0}, {0.34f, 0.2f, 0.2f}},
    {{0, 0.23f, 0}, {0.36f, 0.45f, 0.22f}},
    {{0, 0.14f, 0}, {0.24f, 0.27f, 0.25f}},
    {{0, -0.15f, 0}, {0.11f, 0.32f, 0.11f}},
    {{0, -0.19f, 0}, {0.09f, 0.38f, 0.09f}},
    {{0, -0.15f, 0}, {0.11f, 0.32f, 0.11f}},
    {{0, -0.19f, 0}, {0.09f, 0.38f, 0.09f}},
    {{0, -0.21f, 0}, {0.15f, 0.44f, 0.15f}},
    {{0, -0.215f, 0}, {0.12f, 0.43f, 0.12f}},
    {{0, -0.21f, 0}, {0.15f, 0.44f, 0.15f}},
    {{0, -0.215f, 0}, {0.12f, 0.43f, 0.12f}},
}};
constexpr int kSlices = 3;  // boxes stacked per part, so blood has short stretches to land on

// Adds up the local positions from the part to the root, which is enough because no part is turned
// at rest. For the head that is 0.47 + 1.05 + 0, so its pivot lies 1.52 above the feet.
Vec3 RestPosition(int i) {
    Vec3 p{};
    for (int k = i; k >= 0; k = kParts[static_cast<size_t>(k)].parent) p += kParts[static_cast<size_t>(k)].localPosition;
    return p;
}

// Vertices are laid out in the root's frame at rest, and each box carries its part's index as its
// bone index.
std::shared_ptr<Mesh> BuildBodyMesh() {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < CrewMemberTemplate::kPartCount; ++i) {
        const PartLook& look = kLooks[static_cast<size_t>(i)];
        Vec3 origin = RestPosition(i);
        float slice = look.size.y / kSlices;
        for (int s = 0; s < kSlices; ++s) {
            // Slice centres are spread evenly about the part's centre: the chest, 0.45 high, gets
            // slices of 0.15 centred at -0.15, 0 and 0.15.
            Vec3 c = origin + look.center + Vec3{0, -look.size.y * 0.5f + slice * (s + 0.5f), 0};
            // The comparison yields 1 only for the middle slice, which is made 6% narrower than
            // the other two.
            float taper = 1.f - 0.06f * static_cast<float>(s == 1);
            Primitives::AppendBox(*mesh, c, {look.size.x * taper, slice, look.size.z * taper}, {1, 1, 1, 1},
                                  static_cast<uint8_t>(i));
        }
    }
    // Feet, following the lower legs.
    for (int leg : {8, 10}) {
        // 8 and 10 are the lower legs' places in kParts. Their pivots rest at 0.88 - 0.43 = 0.45,
        // which puts the ankle at 0.04; the foot is shifted towards -z, the way the doll faces.
        Vec3 ankle = RestPosition(leg) + Vec3{0, -0.41f, 0};
        Primitives::AppendBox(*mesh, ankle + Vec3{0, -0.02f, -0.05f}, {0.1f, 0.06f, 0.22f}, {1, 1, 1, 1},
                              static_cast<uint8_t>(leg));
    }
    mesh->ChooseIndexFormat();
    return mesh;
}

std::shared_ptr<Mesh> BuildFaceMesh() {
    auto mesh = std::make_shared<Mesh>();
    Color ink{1, 1, 1, 1};  // the face material gives the features their colour
    Primitives::AppendBox(*mesh, {0.05f, 0.03f, 0}, {0.045f, 0.05f, 0.01f}, ink);
    Primitives::AppendBox(*mesh, {-0.05f, 0.03f, 0}, {0.045f, 0.05f, 0.01f}, ink);
    Primitives::AppendBox(*mesh, {0, -0.06f, 0}, {0.1f, 0.025f, 0.01f}, ink);
    // The face hangs under the head as an ordinary mesh and is not skinned, so it carries no bone
    // indices.
    mesh->boneIndices.clear();
    mesh->ChooseIndexFormat();
    return mesh;
}

const std::shared_ptr<Mesh>& BodyMesh() {
    static const std::shared_ptr<Mesh> m = BuildBodyMesh();
    return m;
}
const std::shared_ptr<Mesh>& FaceMeshData() {
    static const std::shared_ptr<Mesh> m = BuildFaceMesh();
    return m;
}
// One material serves the whole crew, since the colours that tell members apart lie in the
// vertices.
const std::shared_ptr<Material>& BodyMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>();
        mat->name = "CrewBody";
        mat->vertexColors = true;
        return mat;
    }();
    return m;
}
// Calm, dazed and frightened faces.
const std::vector<std::shared_ptr<Material>>& FaceMaterials() {
    // The calm face must stay first: Create puts front() on a new member. The whole list also goes
    // to the member's Materials in this order.
    static const std::vector<std::shared_ptr<Material>> faces = [] {
        std::vector<std::shared_ptr<Material>> out;
        for (auto [name, c] : {std::pair{"FaceCalm", Color{0.05f, 0.05f, 0.05f}},
                               std::pair{"FaceDazed", Color{0.35f, 0.05f, 0.05f}},
                               std::pair{"FaceScared", Color{0.1f, 0.1f, 0.45f}}}) {
            auto m = std::make_shared<Material>(c);
            m->name = name;
            out.push_back(m);
        }
        return out;
    }();
    return faces;
}

void AddCollider(GameObject& g, const CrewPartSpec& s) {
    switch (s.shape) {
        case 0: g.Add<BoxCollider>(s.size, s.center); break;
        case 1: g.Add<SphereCollider>(s.size.x, s.center); break;
        default: g.Add<CapsuleCollider>(s.size.x, s.size.y, 1, s.center); break;
    }
}

// The pelvis has joint 0 and gets none. For the others the parent's body must already exist, as it
// is connected here.
void AddJoint(GameObject& g, const CrewPartSpec& s, Rigidbody& parentBody) {
    if (s.joint == 1) {
        auto& j = g.Add<ConeTwistJoint>();
        // The twist axis runs along the bone: up the spine and neck, down the limbs.
        bool up = s.part == P::Chest || s.part == P::Head;
        j.SetAxis(up ? Vec3{0, 1, 0} : Vec3{0, -1, 0});
        j.SetSwingAxis({0, 0, 1});
        j.SetLimits(s.limits.x, s.limits.y, s.limits.z);
        j.SetConnectedBody(&parentBody);
    } else if (s.joint == 2) {
        auto& j = g.Add<HingeJoint>();
        j.SetAxis({1, 0, 0});
        j.SetSwingAxis({0, 1, 0});
        // Elbows and knees share the x axis but bend opposite ways: 0 to 140 for the forearm, -130
        // to 0 for the lower leg, so neither bends backwards.
        j.SetLimits(s.limits.x, s.limits.y);
        j.SetConnectedBody(&parentBody);
    }
}

void MakeBody(GameObject& g, const CrewPartSpec& s, int doll) {
    auto& body = g.Add<Rigidbody>(s.mass);
    // The parts of one doll never collide with each other: the joints keep them apart.
    body.SetIgnoreGroup(doll);
    // Bodies start kinematic, so the animator can pose the doll without physics pulling at it;
    // gravity is already enabled but moves a part only once the kinematic state is lifted.
    body.SetKinematic(true);
    body.SetUseGravity(true);
    // CCD sweeps only against static geometry: fast parts cannot pass the tunnel wall, parts never fight.
    body.SetCollisionDetection(CollisionDetectionMode::Continuous);
    body.SetDrag(0.05f);
    body.SetAngularDrag(0.3f);
    body.SetSleepThresholds(0.8f, 1.0f);
    AddCollider(g, s);
}
// The head's index in kParts. It chooses the parent of the face and the bone that face vertices
// must follow, so it has to change if the table is reordered.
constexpr int kHeadPart = 2;

// The modelled crew member when its file fits the doll; otherwise the plain bodies above.
const CrewModel& FittedModel() {
    // Names in table order, so a name's position in the list is the part index the model's bones
    // are matched to.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const CrewPartSpec& s : kParts) out.push_back(s.name);
        return out;
    }();
    return CrewModel::Get(names, kHeadPart);
}
}  // namespace

const std::array<CrewPartSpec, CrewMemberTemplate::kPartCount>& CrewMemberTemplate::Parts() { return kParts; }

// A skin other than 0 is reported and otherwise ignored; the caller still gets a complete member.
GameObject& CrewMemberTemplate::Create(Scene& scene, GameObject& parent, int skin) {
    if (skin != 0) Log::Warn("CrewMemberTemplate: no skin {}, building the standard one", skin);
    GameObject& root = scene.Create("CrewMember", &parent);
    root.SetTag("Player");
    GameObject& bodyObject = scene.Create("Body", &root);  // first child: the skinned body

    static int dolls = 0;
    // A fresh number for each member: parts ignore only those with the same number, so different
    // members still collide.
    int doll = ++dolls;
    std::array<GameObject*, kPartCount> parts{};
    parts[0] = &root;
    MakeBody(root, kParts[0], doll);
    root.Add<CollideController>().Part = kParts[0].part;
    // Works in one pass because every parent stands before its children in kParts: by the time
    // part 10 is made, part 9 is in parts and has its body.
    for (int i = 1; i < kPartCount; ++i) {
        const CrewPartSpec& s = kParts[static_cast<size_t>(i)];
        GameObject& g = scene.Create(s.name, parts[static_cast<size_t>(s.parent)]);
        g.SetTag("Player");
        g.transform().SetLocalPosition(s.localPosition);
        MakeBody(g, s, doll);
        AddJoint(g, s, *parts[static_cast<size_t>(s.parent)]->Get<Rigidbody>());
        g.Add<CollideController>().Part = s.part;
        parts[static_cast<size_t>(i)] = &g;
    }

    const CrewModel& model = FittedModel();
    auto& skinned = bodyObject.Add<SkinnedMeshRenderer>();
    // The model is taken or refused as a whole; when it does not fit, the box body built here is
    // used, without a far level.
    skinned.sharedMesh = model.ok ? model.body : BodyMesh();
    if (model.ok) skinned.lod = model.far;
    skinned.material = BodyMaterial();
    std::vector<Transform*> bones;
    // Bones go in by part index, the pelvis included, because the vertices' bone indices are part
    // indices.
    for (GameObject* g : parts) bones.push_back(&g->transform());
    skinned.SetBones(bones);
    // Must happen while every part is still at its rest position, since both meshes were built for
    // that pose; capturing later would distort the body.
    skinned.CaptureBindPoses();

    GameObject& face = scene.Create("Face", parts[kHeadPart]);
    // A modelled face is already in the head's frame and needs no offset. The built-in one is
    // centred on its own origin, so it is moved to z = -0.128, just in front of the head box,
    // whose front lies at -0.125. It also serves a fitting model that has no face.
    if (model.ok && model.face) {
        face.Add<MeshFilter>(model.face);
    } else {
        face.transform().SetLocalPosition({0, 0.15f, -0.128f});
        face.Add<MeshFilter>(FaceMeshData());
    }
    face.Add<MeshRenderer>(FaceMaterials().front());

    GameObject& tag = scene.Create("NameTag", &root);
    tag.transform().SetLocalPosition({0, 2.05f, 0});
    auto& label = tag.Add<TextLabel3D>();
    label.worldHeight = 0.25f;
    // A small label over its person at any distance: no taller than the HUD's body text next to the camera,
    // and gone while the chase camera is right at its head (the HUD names the member it follows).
    label.maxScreenShare = 0.045f;
    label.nearFade = 1.2f;

    auto& animator = root.Add<Animator>();
    // The pelvis is left out: clips have ten tracks starting at the chest, so track 0 must meet
    // bone 1 of the full list.
    animator.SetBones(std::vector<Transform*>(bones.begin() + 1, bones.end()));
    // Either set has "Idle" first, which makes it the default clip; the built-in clips step in
    // when the model brings none.
    for (const auto& clip : model.clips.empty() ? CrewAnimations::Clips() : model.clips) animator.AddClip(clip);

    // Last, so its set-up finds every part above.
    auto& member = root.Add<PlayerCrowdMemberController>();
    member.Materials = FaceMaterials();
    member.FaceMesh.Reset(&face);
    member.NameTag.Reset(&tag);
    if (model.ok) {
        member.BodyColours = model.colours;
        member.ClothesVertices = model.clothes;
        // Called after the colours and clothes flags are set, so that it has this model's data to
        // work from.
        member.ResetColours();
    }
    // The back references can be set only now, as the member did not exist when the colliders'
    // controllers were added. The list includes the root, so pelvis hits reach the member too.
    for (GameObject* g : parts) g->Get<CollideController>()->Parent.Reset(&member);
    return root;
}

}  // namespace ts
