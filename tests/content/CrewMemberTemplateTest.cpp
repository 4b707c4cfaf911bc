/*
 * Checks a crew member as the template builds it: bodies and joints, skinned mesh, name tag,
 * animations and the coarse far model. Each test makes its own Built, which puts one member under
 * a parent in a new scene and collects its rigid bodies. The launch test alone steps the scene, to
 * see the doll fall and settle as a whole.
 */
#include <gtest/gtest.h>

#include "content/CrewMemberTemplate.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel3D.h"
#include "game/crowd/CollideController.h"
#include "game/crowd/PlayerCrowdMemberController.h"

namespace ts {

namespace {
struct Built {
    Scene scene;
    // root and bodies point at objects made in scene, so they are good only while this struct
    // lives.
    GameObject* root = nullptr;
    std::vector<Rigidbody*> bodies;
    Built() {
        GameObject& parent = scene.Create("Crowd");
        root = &CreateCrewMember(scene, parent, 0);
        // The order matters: the tests take the first body found as the pelvis.
        root->GetAllInChildren(bodies);
    }
};
}  // namespace

TEST(CrewMemberTemplateTest, ElevenJointedBodiesOfAboutSeventyKilos) {
    Built b;
    // Stops the test here on a wrong count, since front() below needs at least one body.
    ASSERT_EQ(b.bodies.size(), 11u);
    float mass = 0;
    int joints = 0;
    for (Rigidbody* body : b.bodies) {
        mass += body->mass();
        // A kinematic body is not moved by gravity, so the member keeps its pose although gravity
        // is already on for the drop.
        EXPECT_TRUE(body->isKinematic());
        EXPECT_TRUE(body->useGravity());
        EXPECT_EQ(body->collisionDetection(), CollisionDetectionMode::Continuous);
        EXPECT_TRUE(body->gameObject().CompareTag("Player"));
        auto* scorer = body->gameObject().Get<CollideController>();
        ASSERT_NE(scorer, nullptr);
        // Each part's scorer must point back to the controller of this very member.
        EXPECT_EQ(scorer->Parent.Get(), b.root->Get<PlayerCrowdMemberController>());
        joints += static_cast<int>(body->gameObject().GetAll<Joint>().size());
    }
    EXPECT_NEAR(mass, 70.f, 5.f);
    // Eleven bodies hang together without a loop when ten joints link them.
    EXPECT_EQ(joints, 10);
    EXPECT_EQ(b.bodies.front()->gameObject().Get<CollideController>()->Part, ColliderPart::Chest);  // the pelvis
    int heads = 0;
    for (Rigidbody* body : b.bodies) heads += body->gameObject().Get<CollideController>()->Part == ColliderPart::Head;
    EXPECT_EQ(heads, 1);
}

TEST(CrewMemberTemplateTest, SkinnedBodyOnTheFirstChildAboutOnePointEightTall) {
    Built b;
    auto* skinned = b.root->transform().GetChild(0)->gameObject().Get<SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    const Mesh& mesh = *skinned->sharedMesh;
    EXPECT_EQ(mesh.boneIndices.size(), mesh.vertices.size());
    EXPECT_EQ(mesh.colors.size(), mesh.vertices.size());
    // A bone index at or above the count would point past the skeleton.
    for (uint8_t bone : mesh.boneIndices) EXPECT_LT(bone, skinned->boneCount());
    Bounds bounds = mesh.CalculateBounds();
    EXPECT_NEAR(bounds.min.y, 0.f, 0.05f);
    EXPECT_NEAR(bounds.max.y, CrewMemberTemplate::kHeight, 0.05f);
    auto* member = b.root->Get<PlayerCrowdMemberController>();
    GameObject& other = CreateCrewMember(b.scene, b.root->transform().parent()->gameObject(), 0);
    // A second member must have a mesh of its own, so that colouring one does not colour the
    // other; the equal vertex count shows that it is still the same model.
    EXPECT_NE(member->Mesh, other.Get<PlayerCrowdMemberController>()->Mesh);
    EXPECT_EQ(member->Mesh->vertices.size(), mesh.vertices.size());
}

TEST(CrewMemberTemplateTest, FaceNameTagAndIdleAnimations) {
    Built b;
    auto* member = b.root->Get<PlayerCrowdMemberController>();
    ASSERT_TRUE(member->NameTag);
    EXPECT_NE(member->NameTag->Get<TextLabel3D>(), nullptr);
    ASSERT_TRUE(member->FaceMesh);
    EXPECT_GE(member->Materials.size(), 2u);
    auto* animator = b.root->Get<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->boneCount(), 10u);
    // A trigger without a clip of its name would leave that animation with nothing to play.
    for (const char* clip : PlayerCrowdMemberController::kAnimTriggers) EXPECT_TRUE(animator->HasClip(clip)) << clip;
}

TEST(CrewMemberTemplateTest, LaunchedDollFallsInOnePiece) {
    Built b;
    GameObject& ground = b.scene.Create("Ground");
    // Well below the start, so the doll has to fall before it lands.
    ground.transform().SetPosition({0, -5.5f, 0});
    ground.Add<BoxCollider>(Vec3{200, 1, 200});
    b.scene.Frame(0.02f);
    b.root->Get<PlayerCrowdMemberController>()->StartDrop({3, 0, 0});
    EXPECT_FALSE(b.root->Get<Animator>()->enabled());  // limp: the idle animation lets go of the bones
    // 300 frames of 0.02 s are 6 seconds, enough to fall and come to rest.
    for (int i = 0; i < 300; ++i) b.scene.Frame(0.02f);
    Vec3 pelvis = b.bodies.front()->worldCenterOfMass();
    EXPECT_LT(pelvis.y, -4.f);  // down on the ground
    for (Rigidbody* body : b.bodies) {
        // A joint that let go would leave its part lying farther off; 1.2 still leaves room for an
        // outstretched limb.
        EXPECT_LT(Distance(body->worldCenterOfMass(), pelvis), 1.2f) << body->gameObject().name();
        EXPECT_LT(body->velocity().Length(), 1.f) << body->gameObject().name();
    }
}

// Far away and in shadows a member wears the coarse model: on the same bones, with the colour each part
// has up close (so the member's shirt colour and blood show there too).
TEST(CrewMemberTemplateTest, FarLevelIsCoarserOnTheSameBonesAndTakesTheColourOfTheSamePlace) {
    Built b;
    auto* skinned = b.root->transform().GetChild(0)->gameObject().Get<SkinnedMeshRenderer>();
    auto* member = b.root->Get<PlayerCrowdMemberController>();
    ASSERT_TRUE(skinned->lod);
    const Mesh& coarse = *skinned->lod->mesh;
    const Mesh& detailed = *skinned->sharedMesh;
    // The far model must have fewer than half the triangles.
    EXPECT_LT(coarse.TriangleCount() * 2, detailed.TriangleCount());
    ASSERT_EQ(coarse.boneIndices.size(), coarse.vertices.size());
    ASSERT_EQ(skinned->lod->colourSource.size(), coarse.vertices.size());
    ASSERT_EQ(member->BodyColours.size(), detailed.vertices.size());
    size_t clothes = 0;
    for (size_t v = 0; v < coarse.vertices.size(); ++v) {
        // The detailed vertex whose colour this coarse vertex takes; checked against the vertex
        // count before it is used as an index.
        uint32_t s = skinned->lod->colourSource[v];
        ASSERT_LT(s, detailed.vertices.size());
        EXPECT_EQ(detailed.boneIndices[s], coarse.boneIndices[v]) << v;
        // want is the colour built into the coarse mesh, got the one it takes from the member. The
        // tolerance of 0.03 is about 8 steps of 255.
        Color want = coarse.colors[v], got = member->BodyColours[s];
        EXPECT_NEAR(got.r, want.r, 0.03f) << v;
        EXPECT_NEAR(got.g, want.g, 0.03f) << v;
        EXPECT_NEAR(got.b, want.b, 0.03f) << v;
        // The same bone is not enough: the source must also lie close by, or a patch could take
        // its colour from the other end of the limb.
        EXPECT_LT((coarse.vertices[v] - detailed.vertices[s]).Length(), 0.15f) << v;
        clothes += member->ClothesVertices[s];
    }
    // With 400 coarse vertices, more than 40 must take their colour from clothes.
    EXPECT_GT(clothes, coarse.vertices.size() / 10) << "the shirt takes the member's colour far away too";
}

}  // namespace ts
