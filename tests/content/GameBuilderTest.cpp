/*
 * Builds the whole game headless, with no level chosen by hand, and checks the switch from town to
 * drop. The fixture sets up the fresh game state before the test builds into its scene, and
 * starting the game swaps which root is active. The tunnel mesh, a ray cast and the platform's
 * position are then checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "content/GameBuilder.h"
#include "engine/app/Platform.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/prefs/PrefsStore.h"
#include "game/core/GameManager.h"
#include "game/mountain/MountainGenerator.h"
#include "support/FreshGame.h"

using namespace ts;
using ts::test::FreshGame;

class GameBuilderTest : public ::testing::Test {
protected:
    void SetUp() override {
        fresh.emplace("content", 3);
    }
    void TearDown() override {
        // The scene goes first, so its objects are destroyed while the fresh game state still
        // exists.
        scene.reset();
        fresh.reset();
    }
    std::optional<FreshGame> fresh;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

TEST_F(GameBuilderTest, StartingAGameBuildsACollidingTunnelUnderThePlatform) {
    GameScene game = BuildGame(*scene);
    scene->Frame(1.f / 60.f);
    EXPECT_TRUE(game.town.root->activeSelf());
    EXPECT_FALSE(game.drop.root->activeSelf());
    game.gameManager->StartGame();
    EXPECT_TRUE(game.drop.root->activeInHierarchy());
    EXPECT_FALSE(game.town.root->activeSelf());
    ASSERT_NE(game.drop.generator->mesh(), nullptr);
    // 2 * 25 * 100 makes exactly 5000 vertices.
    EXPECT_EQ(game.drop.generator->mesh()->vertices.size(), 2u * 25 * 100);
    scene->Frame(1.f / 60.f);
    // A ray down the tunnel from inside its top meets the wall or the landing field below, never nothing.
    RaycastHit hit;
    float r = MountainGenerator::Current().MaxRadius;
    // The ray drifts 0.3 in z for each unit it falls, so it slants outwards from half the radius.
    EXPECT_TRUE(Physics::Raycast(*scene, {0, -5, r * 0.5f}, {0, -1, 0.3f}, 5000.f, hit));
    Vec3 p = game.drop.startPlatform->transform().position();
    EXPECT_FLOAT_EQ(p.y, 27.65f);
    EXPECT_FLOAT_EQ(p.z, r - 0.5f);
}
