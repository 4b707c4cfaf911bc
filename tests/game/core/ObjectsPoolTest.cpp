/*
 * Exercises ObjectsPool on its own and through the pools and spark slots built on it. Alloc hands
 * out a free object or grows the pool through its template function, and Free switches the object
 * off and moves it to kParked. The fixture sets up a HUD game and one bare pool under a world
 * object; later tests go through pools and gm instead. Tests of objects that return by themselves
 * advance the scene frame by frame, with a limit on the loop.
 */
#include <gtest/gtest.h>

#include "game/behaviours/ScoreRiseController.h"
#include "engine/render/TextLabel3D.h"
#include "game/core/ObjectsPool.h"
#include "game/crowd/PoolsManager.h"
#include "content/EffectTemplates.h"
#include "game/ui/HudFixture.h"

namespace ts::test {
namespace {

// Template function for the pools: a bare object under the given parent, so the tests see the
// pool's own behaviour only.
GameObject& Plain(Scene& scene, GameObject* parent) { return scene.Create("Pooled", parent); }

class Pools : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        MakeHudGame();
        world = &scene->Create("World");
        gm->WorldParent = world;
        pool.Init(*scene, world, Plain);
    }
    GameObject* world = nullptr;
    ObjectsPool pool;
};

TEST_F(Pools, TakesGrowsAndReusesTheFreedSlot) {
    GameObject* a = pool.Alloc();
    GameObject* b = pool.Alloc();
    GameObject* c = pool.Alloc();
    ASSERT_TRUE(a && b && c);
    // Three takes leave exactly three slots, so the pool makes no spare objects.
    EXPECT_EQ(pool.Objects().size(), 3u);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_EQ(b->transform().parent(), &world->transform());

    EXPECT_TRUE(pool.Free(*b));
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(b->transform().position(), ObjectsPool::kParked);
    // b is the only free object, so the pool must return it whatever order it searches in.
    EXPECT_EQ(pool.Alloc(), b);
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(pool.Objects().size(), 3u);
    EXPECT_NE(pool.Alloc(), b);  // none free: grows
    EXPECT_EQ(pool.Objects().size(), 4u);
}

TEST_F(Pools, FreeingAStrangerChangesNothing) {
    GameObject* mine = pool.Alloc();
    GameObject& stranger = scene->Create("Stranger");
    stranger.transform().SetPosition({1, 2, 3});
    // Free tells by its result whether the pool holds the object. A stranger must be neither
    // switched off nor parked.
    EXPECT_FALSE(pool.Free(stranger));
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(stranger.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(mine->activeSelf());
}

TEST_F(Pools, AnObjectDestroyedBehindThePoolsBackIsNotHandedOut) {
    GameObject* a = pool.Alloc();
    pool.Free(*a);
    // The object is destroyed while its slot is free, which makes that slot the first candidate
    // for the next Alloc. The frame lets the destruction finish before the pool is asked.
    scene->Destroy(*a);
    scene->Frame(0.01f);
    GameObject* b = pool.Alloc();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->destroyed());
}

TEST_F(Pools, WithoutATemplateNothingIsTakenWhenNoneIsFree) {
    ObjectsPool empty;
    // A pool that was never initialised and one with a null template both answer null, so callers
    // have to check the result of Alloc.
    EXPECT_EQ(empty.Alloc(), nullptr);
    empty.Init(*scene, world, nullptr);
    EXPECT_EQ(empty.Alloc(), nullptr);
}

TEST_F(Pools, InitStartsEveryPoolEmpty) {
    pools->Init();
    GameObject* before = pools->SpawnExplosion({1, 2, 3}, 0.5f);
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(before->transform().localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    // Freed first, so that the old object would be available for reuse if Init kept the slots.
    pools->ExplosionPool.Free(*before);
    // The weak reference is taken while the object still exists; after the second Init the raw
    // pointer can no longer be used to ask about it.
    Weak<GameObject> old(before);

    pools->Init();
    GameObject* after = pools->SpawnExplosion({0, 0, 0}, 1.f);
    scene->Frame(0.01f);
    EXPECT_FALSE(old);  // destroyed, not reused
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(pools->ExplosionPool.Objects().size(), 1u);
}

TEST_F(Pools, CashGoesToThePoolItsTypeNames) {
    pools->Cash1Template = pools->Cash10Template = pools->Cash100Template = Plain;
    pools->Init();
    // Type 5 has no pool of its own and lands in the 100 pool, as does type 7 when the bill is
    // freed below.
    GameObject* hundred = pools->SpawnCash(5, {0, 0, 0}, 1.f);
    GameObject* ten = pools->SpawnCash(10, {0, 0, 0}, 1.f);
    GameObject* one = pools->SpawnCash(1, {0, 0, 0}, 1.f);
    EXPECT_TRUE(pools->Cash100Pool.Holds(*hundred));
    EXPECT_TRUE(pools->Cash10Pool.Holds(*ten));
    EXPECT_TRUE(pools->Cash1Pool.Holds(*one));
    // The type selects the pool that is searched, so freeing with the wrong type fails and leaves
    // the object active.
    EXPECT_FALSE(pools->FreeCash(*ten, 1));  // the 1 pool never made it
    EXPECT_TRUE(ten->activeSelf());
    EXPECT_TRUE(pools->FreeCash(*ten, 10));
    // Spawned as 5 and freed as 7: this works because both types lead to the 100 pool.
    EXPECT_TRUE(pools->FreeCash(*hundred, 7));
    EXPECT_FALSE(hundred->activeSelf());
}

TEST_F(Pools, AScoreRisesTwoUnitsAndLeavesAtTheFirstStepAfterASecond) {
    pools->Init();
    pools->SpawnScore({0, 5, 0}, "+$12");
    // The label is reached through slot 0, the only slot in use after Init and one spawn.
    GameObject* riser = pools->ScorePool.Objects().at(0).Member.Get();
    ASSERT_NE(riser, nullptr);
    EXPECT_EQ(riser->Get<TextLabel3D>()->text, "+$12");
    int steps = 0;
    while (riser->activeSelf() && steps < 200) steps += scene->Frame(0.02f);
    // Fifty steps use up the second (give or take the float rounding of the countdown); the next one ends it.
    EXPECT_GE(steps, 50);
    EXPECT_LE(steps, 51);
    // The label climbs 0.04 per step: from 5 to 7 after 50 steps, or to 7.04 after 51.
    EXPECT_NEAR(riser->transform().position().y, 5 + 0.04f * static_cast<float>(steps), 1e-3f);
    EXPECT_GT(riser->transform().position().y, 7.f - 1e-3f);
}

TEST_F(Pools, SparksShareOneSlotListWhateverTheirLookAndReturnWhenTheirParticlesEnd) {
    GameObject& parent = scene->Create("Sparks");
    gm->SparksParent = &parent;
    // The look is passed with each call but matters only when the pool has to grow.
    GameObject* red = gm->AllocSpark(MakeBloodSplash);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->transform().parent(), &parent.transform());
    gm->FreeSpark(*red);
    EXPECT_FALSE(red->activeSelf());
    // Another look is asked for, yet the free splash is reused.
    GameObject* again = gm->AllocSpark(MakeExplosion);
    EXPECT_EQ(again, red);
    EXPECT_EQ(gm->SparkPool().Objects().size(), 1u);

    // The splash's particles live 0.6 s; it checks every 0.5 s, so it is back by about 1 s.
    float t = 0;
    while (red->activeSelf() && t < 3.f) {
        scene->Frame(0.05f);
        t += 0.05f;
    }
    EXPECT_FALSE(red->activeSelf());
    // At the 0.5 s check the particles have 0.1 s left to live, so the check at about 1 s frees
    // the spark. The bounds leave room for a few frames of 0.05 s.
    EXPECT_GT(t, 0.6f);
    EXPECT_LT(t, 1.2f);
    // Returning by itself parks the spark just as a direct Free does.
    EXPECT_EQ(red->transform().position(), ObjectsPool::kParked);
}

}  // namespace
}  // namespace ts::test
