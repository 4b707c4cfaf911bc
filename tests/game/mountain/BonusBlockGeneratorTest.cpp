/*
 * Runs the bonus block generator against a live scene and inspects the children it leaves under
 * its Parent: their grid, their random mix of templates, and what a second or an incomplete run
 * does to them. The fixture seeds the shared random generator first, so the draws repeat. A
 * separate test covers the used flag of a single block.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/mountain/BonusBlockController.h"
#include "game/mountain/BonusBlockGenerator.h"

using namespace ts;

namespace {

// The value is captured by copy, so the callable outlives this call. Creating the block under
// parent is what the child counts below depend on.
BonusBlockGenerator::BlockTemplate BlockTemplate(int value) {
    return [value](Scene& s, GameObject& parent) -> GameObject& {
        GameObject& g = s.Create("Block" + std::to_string(value), &parent);
        g.Add<BonusBlockController>().Value = value;
        return g;
    };
}

class BonusBlockGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(42);
        gen.Parent = &field;
        gen.BonusTemplates = {BlockTemplate(1), BlockTemplate(5)};
    }
    Scene scene;
    GameObject& tunnel = scene.Create("Tunnel");
    GameObject& field = scene.Create("Field");
    BonusBlockGenerator& gen = tunnel.Add<BonusBlockGenerator>();
};

}  // namespace

TEST_F(BonusBlockGeneratorTest, LaysOutNineHundredBlocksRowByRow) {
    field.transform().SetPosition({1000, 50, 0});
    gen.Generate();
    ASSERT_EQ(field.transform().childCount(), 900);
    int fives = 0;
    for (int r = 0; r < 30; ++r)
        for (int c = 0; c < 30; ++c) {
            // Children come row by row: row 1, column 2 is child 32, at local (-162, 0, -174)
            // wherever the parent stands.
            Transform& t = *field.transform().GetChild(r * 30 + c);
            ASSERT_EQ(t.localPosition(), (Vec3{-186.f + 12.f * c, 0, -186.f + 12.f * r})) << r << "," << c;
            ASSERT_EQ(t.localScale(), (Vec3{12, 12, 12}));
            ASSERT_EQ(t.localRotation(), Quat::Identity());
            auto* block = t.gameObject().Get<BonusBlockController>();
            ASSERT_NE(block, nullptr);
            fives += block->Value == 5;
        }
    EXPECT_EQ(field.transform().GetChild(899)->localPosition(), (Vec3{162, 0, 162}));
    // An even draw gives about 450 fives in 900, with a spread of 15, so these bounds leave wide
    // room.
    EXPECT_GT(fives, 380);  // both templates are drawn, about evenly
    EXPECT_LT(fives, 520);
}

TEST_F(BonusBlockGeneratorTest, RegeneratingReplacesTheFieldAtOnce) {
    gen.Generate();
    Weak<GameObject> old(&field.transform().GetChild(0)->gameObject());
    // Marks one old block as used, so a reused block would show up in the last loop.
    old->Get<BonusBlockController>()->Use();
    gen.Generate();
    EXPECT_EQ(field.transform().childCount(), 900);
    EXPECT_TRUE(old->destroyed());
    EXPECT_EQ(old->transform().parent(), nullptr);
    scene.Frame(0.f);
    EXPECT_FALSE(old);
    // 900 new blocks plus Tunnel and Field; the frame has released the old ones.
    EXPECT_EQ(scene.ObjectCount(), 902u);
    for (Transform* t : field.transform().children()) ASSERT_FALSE(t->gameObject().Get<BonusBlockController>()->Used());
}

TEST_F(BonusBlockGeneratorTest, MissingParentOrTemplatesLeaveNoBlocks) {
    gen.Generate();
    // A list holding just an empty function must still clear the 900 blocks laid before.
    gen.BonusTemplates = {nullptr};
    gen.Generate();
    EXPECT_EQ(field.transform().childCount(), 0);
    gen.Parent = nullptr;
    gen.BonusTemplates = {BlockTemplate(1)};
    gen.Generate();
    EXPECT_EQ(field.transform().childCount(), 0);
}

TEST(BonusBlockControllerTest, FirstUseSwitchesTheLookOnce) {
    Scene scene;
    auto& block = scene.Create("Block").Add<BonusBlockController>();
    block.SetUsed(false);
    EXPECT_FALSE(block.UsedLook);
    EXPECT_TRUE(block.Use());
    EXPECT_TRUE(block.Used());
    EXPECT_TRUE(block.UsedLook);
    EXPECT_FALSE(block.Use());
    EXPECT_TRUE(block.Used());
}
