/*
 * Steps a Scene by hand with Frame(seconds) and checks what its objects go through: lifecycle
 * calls, fixed steps, deferred destruction, parenting, world poses and timed sequences. Small
 * components defined here write each hook call to a list or a counter, which the tests compare
 * with the exact calls expected. The pose tests read a pose first and then change something above
 * it, so a kept value that was not refreshed would show. Time is static and shared with the scene,
 * so the fixture resets it before each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace ts;

namespace {

// Writes each hook call as "tag:hook" to a log owned by the test. With no log set it stays quiet,
// which matters because Add can run Awake and OnEnable before the caller has had a chance to set
// one.
struct Recorder : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void Say(const char* what) { if (log) log->push_back(tag + ":" + what); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void OnDisable() override { Say("OnDisable"); }
    void Start() override { Say("Start"); }
    void Update() override { Say("Update"); }
    void FixedUpdate() override { Say("FixedUpdate"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    std::vector<std::string> log;  // declared first: the scene's teardown still writes to it
    Scene scene;
};

}  // namespace

TEST_F(SceneTest, LifecycleRunsInOrderAndInactiveObjectsGetNoCalls) {
    GameObject& g = scene.Create("A");
    auto& r = g.Add<Recorder>();
    r.log = &log;  // Awake and OnEnable already ran inside Add
    r.tag = "A";
    scene.Frame(0.02f);
    // The frame lasts exactly one fixed step of 0.02 s, so FixedUpdate appears once, after Start
    // and before Update.
    EXPECT_EQ(log, (std::vector<std::string>{"A:Start", "A:FixedUpdate", "A:Update"}));
    log.clear();
    g.SetActive(false);
    scene.Frame(0.02f);
    // OnDisable comes from SetActive itself; the frame that follows adds nothing to the log.
    EXPECT_EQ(log, (std::vector<std::string>{"A:OnDisable"}));
    log.clear();
    g.SetActive(true);
    // No frame has run since SetActive, so OnEnable is called on the spot, and Awake is not
    // repeated.
    EXPECT_EQ(log, (std::vector<std::string>{"A:OnEnable"}));
}

TEST_F(SceneTest, AwakeWaitsUntilTheObjectIsFirstActive) {
    GameObject& parent = scene.Create("P");
    parent.SetActive(false);
    GameObject& child = scene.Create("C", &parent);
    // Attach under an inactive parent: nothing runs.
    struct Early : Recorder {
        std::vector<std::string>* sink;
        // The log is set in the constructor so that an Awake run too early, inside Add, would be
        // caught. Setting it after Add, as the other tests do, would miss that.
        explicit Early(std::vector<std::string>* s) : sink(s) { log = s; tag = "C"; }
    };
    child.Add<Early>(&log);
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    // Switching the parent on is enough to wake the child, with no frame in between. Awake comes
    // before OnEnable.
    EXPECT_EQ(log, (std::vector<std::string>{"C:Awake", "C:OnEnable"}));
}

TEST_F(SceneTest, FixedStepsFollowTheAccumulatorAndStalledFramesAreCapped) {
    int steps = 0;
    for (int i = 0; i < 60; ++i) steps += scene.Frame(1.f / 60.f);
    // Sixty frames of 1/60 s make one second, which holds 50 steps of 0.02 s. Some frames run no
    // step, and the time left over carries on to later frames.
    EXPECT_EQ(steps, 50);
    // A third of a second holds 16 whole steps of 0.02 s (0.333 / 0.02 = 16.7), however long the
    // frame claims to be.
    EXPECT_EQ(scene.Frame(10.f), 16);  // capped at a third of a second
    Time::timeScale = 0;
    // With the time scale at zero the frame adds no game time, so neither fixed steps nor
    // deltaTime move.
    EXPECT_EQ(scene.Frame(0.1f), 0);
    EXPECT_EQ(Time::deltaTime, 0.f);
}

TEST_F(SceneTest, DestructionIsDeferredAndWeakHandlesEmpty) {
    GameObject& g = scene.Create("Doomed");
    GameObject& child = scene.Create("Child", &g);
    auto& r = child.Add<Recorder>();
    r.log = &log;
    r.tag = "C";
    Weak<GameObject> handle(&g);
    Weak<Recorder> rh(&r);
    // Destroy marks the whole branch at once but frees nothing yet, so g and child may still be
    // asked about their state below. After the next frame those references must not be used, only
    // the weak handles.
    scene.Destroy(g);
    EXPECT_TRUE(handle);  // still there until the frame ends
    EXPECT_TRUE(g.destroyed());
    EXPECT_TRUE(child.destroyed());
    scene.Frame(0.01f);
    EXPECT_FALSE(handle);
    EXPECT_FALSE(rh);
    // Only the last entry is compared, so other calls may come before it, but nothing may be
    // logged after OnDestroy.
    EXPECT_EQ(log.back(), "C:OnDestroy");
    EXPECT_EQ(scene.FindIncludingInactive("Doomed"), nullptr);
}

TEST_F(SceneTest, TransformsKeepWorldPoseWhenReparented) {
    GameObject& a = scene.Create("A");
    a.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalRotation(Quat::Euler(0, 90, 0));
    GameObject& b = scene.Create("B");
    b.transform().SetPosition({10, 0, 5});
    // SetParent without a second argument keeps the world pose and works out a new local one. B
    // stays at (10, 0, 5), which is 5 along z from A.
    b.transform().SetParent(&a.transform());
    Vec3 p = b.transform().position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    Vec3 lp = b.transform().localPosition();
    EXPECT_NEAR(lp.x, -5, 1e-4);  // +z in the world is -x in a frame turned 90 degrees about y
    EXPECT_NEAR(lp.z, 0, 1e-4);
    // Cycles are refused.
    a.transform().SetParent(&b.transform());
    // B already hangs under A, so accepting A under B would close a loop and a walk up the parents
    // would never end. The refused call leaves A at the top.
    EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(SceneTest, FindSkipsInactiveObjects) {
    GameObject& ui = scene.Create("UI");
    EXPECT_EQ(scene.Find("UI"), &ui);
    ui.SetActive(false);
    EXPECT_EQ(scene.Find("UI"), nullptr);
    // Only the lookup by plain Find depends on being active; the object itself is still in the
    // scene under the same address.
    EXPECT_EQ(scene.FindIncludingInactive("UI"), &ui);
}

TEST_F(SceneTest, SequencesRunAfterScaledTimeAndStopWithTheirOwner) {
    GameObject& owner = scene.Create("Owner");
    int fired = 0, orphan = 0;
    scene.sequences().Start(owner).Wait(0.5f).Do([&] { ++fired; });
    GameObject& other = scene.Create("Other");
    scene.sequences().Start(other).Wait(0.5f).Do([&] { ++orphan; });
    // The owner goes before its half second is up, so its step must not run although the scene
    // lives on past that time.
    scene.Destroy(other);
    for (int i = 0; i < 20; ++i) scene.Frame(0.02f);  // 0.4 s
    EXPECT_EQ(fired, 0);
    Time::timeScale = 0;
    for (int i = 0; i < 20; ++i) scene.Frame(0.02f);
    EXPECT_EQ(fired, 0);  // frozen time does not count
    Time::timeScale = 1;
    // Another 0.2 s on top of the 0.4 s before the freeze passes the 0.5 s wait. Had the frozen
    // frames counted, the step would have run earlier.
    for (int i = 0; i < 10; ++i) scene.Frame(0.02f);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(orphan, 0);
}

TEST_F(SceneTest, ReparentingUnderAnInactiveParentDisablesTheWholeBranch) {
    GameObject& off = scene.Create("Off");
    off.SetActive(false);
    GameObject& child = scene.Create("Child");
    GameObject& grandchild = scene.Create("Grandchild", &child);
    auto& r = grandchild.Add<Recorder>();
    r.log = &log;
    r.tag = "G";
    child.transform().SetParent(&off.transform());
    EXPECT_FALSE(grandchild.activeInHierarchy());
    // The recorder sits two levels below the move and its own object was never switched off, yet
    // it hears OnDisable once, inside SetParent.
    EXPECT_EQ(log, (std::vector<std::string>{"G:OnDisable"}));
    // Child and Grandchild kept their own active flags, so leaving the inactive parent is enough
    // to enable them again.
    child.transform().SetParent(nullptr);
    EXPECT_TRUE(grandchild.activeInHierarchy());
    EXPECT_EQ(log.back(), "G:OnEnable");
}

TEST_F(SceneTest, AWorldPoseOnceReadFollowsEveryChangeAboveIt) {
    GameObject& root = scene.Create("Root");
    GameObject& other = scene.Create("Other");
    GameObject& mid = scene.Create("Mid");
    GameObject& leaf = scene.Create("Leaf");
    mid.transform().SetParent(&root.transform(), false);
    leaf.transform().SetParent(&mid.transform(), false);
    root.transform().SetLocalPosition({1, 2, 3});
    mid.transform().SetLocalPosition({0, 1, 0});
    mid.transform().SetLocalEulerAngles({0, 30, 0});
    leaf.transform().SetLocalPosition({0.5f, 0, 0});
    other.transform().SetLocalPosition({-4, 0, 0});
    other.transform().SetLocalEulerAngles({90, 0, 0});

    // The pose walked link by link, every time.
    auto walked = [&]() {
        // Parents are inserted at the front, so the chain runs from the top of the scene down to
        // the leaf. The rotations must be multiplied in that order, parent before child, because
        // the product depends on it.
        std::vector<Transform*> chain;
        for (Transform* t = &leaf.transform(); t; t = t->parent()) chain.insert(chain.begin(), t);
        Quat r = chain.front()->localRotation();
        for (size_t i = 1; i < chain.size(); ++i) r = r * chain[i]->localRotation();
        // The position is the parent's transform applied to the leaf's local position. The parent
        // is used without a check, so each change in the table has to leave the leaf under some
        // parent.
        return std::pair{leaf.transform().parent()->TransformPoint(leaf.transform().localPosition()), r};
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes build on each other: "the new parent moved" only reaches the leaf because the
    // entry before it hung Mid under Other. Keep the order when adding one.
    const Change changes[] = {
        {"root moved", [&] { root.transform().SetPosition({5, 0, 0}); }},
        {"root turned", [&] { root.transform().SetRotation(Quat::Euler({0, 0, 45})); }},
        {"root scaled", [&] { root.transform().SetLocalScale({2, 1, 3}); }},
        {"mid moved locally", [&] { mid.transform().SetLocalPosition({0, -2, 1}); }},
        {"mid turned locally", [&] { mid.transform().SetLocalEulerAngles({10, 0, 20}); }},
        {"mid moved to another parent", [&] { mid.transform().SetParent(&other.transform(), false); }},
        {"the new parent moved", [&] { other.transform().SetLocalPosition({0, 7, 0}); }},
        {"mid let go of its parent", [&] { mid.transform().SetParent(nullptr, false); }},
        {"leaf itself moved", [&] { leaf.transform().SetPosition({9, 9, 9}); }},
    };
    for (const Change& c : changes) {
        (void)leaf.transform().position();  // read, so there is a pose to keep
        c.apply();
        auto [p, r] = walked();
        // The comparison is exact, so a kept pose must come from the same arithmetic as a fresh
        // walk, not merely lie close to it.
        EXPECT_EQ(leaf.transform().position(), p) << c.what;
        EXPECT_EQ(leaf.transform().rotation(), r) << c.what;
    }
}

namespace {
// Counts the notices that reach it. The count is set back to zero by the test before each change.
struct PlaceWatcher : Component {
    int heard = 0;
    void OnPlaceChanged() override { ++heard; }
};
}  // namespace

TEST_F(SceneTest, AComponentWatchingItsPlaceHearsOfEachChangeAboveItAndOfItsLayer) {
    GameObject& root = scene.Create("Root");
    GameObject& other = scene.Create("Other");
    GameObject& mid = scene.Create("Mid");
    GameObject& leaf = scene.Create("Leaf");
    GameObject& aside = scene.Create("Aside");
    mid.transform().SetParent(&root.transform(), false);
    leaf.transform().SetParent(&mid.transform(), false);
    aside.transform().SetParent(&root.transform(), false);
    auto& watcher = leaf.Add<PlaceWatcher>();
    // Adding the component is not enough for this test: the object is told to watch its place, and
    // the end of the test switches that off again.
    leaf.WatchPlace(true);

    struct Change {
        const char* what;
        std::function<void()> apply;
        int heard;
    };
    // Each entry starts from the state the last one left. The final one expects 0 because Mid, and
    // the leaf with it, has moved from Root to Other by then. Two moves with no read between them
    // count as one notice, since the first already made the pose stale.
    const Change changes[] = {
        {"root moved", [&] { root.transform().SetPosition({5, 0, 0}); }, 1},
        {"root turned", [&] { root.transform().SetRotation(Quat::Euler({0, 0, 45})); }, 1},
        {"root scaled", [&] { root.transform().SetLocalScale({2, 1, 3}); }, 1},
        {"mid moved locally", [&] { mid.transform().SetLocalPosition({0, -2, 1}); }, 1},
        {"mid moved to another parent", [&] { mid.transform().SetParent(&other.transform(), false); }, 1},
        {"the new parent moved", [&] { other.transform().SetLocalPosition({0, 7, 0}); }, 1},
        {"leaf itself moved", [&] { leaf.transform().SetPosition({9, 9, 9}); }, 1},
        {"leaf moved twice before a read", [&] { leaf.transform().Translate({1, 0, 0}); leaf.transform().SetLocalPosition({}); }, 1},
        {"leaf's layer changed", [&] { leaf.SetLayer(6); }, 1},
        {"leaf's layer set to what it is", [&] { leaf.SetLayer(6); }, 0},
        {"a branch beside it moved", [&] { aside.transform().SetPosition({0, 3, 0}); }, 0},
        {"the old parent moved", [&] { root.transform().SetPosition({1, 1, 1}); }, 0},
    };
    for (const Change& c : changes) {
        (void)leaf.transform().position();  // read: the next change makes it stale again
        // Reset after the read and just before the change, so that only notices caused by this
        // entry are counted.
        watcher.heard = 0;
        c.apply();
        EXPECT_EQ(watcher.heard, c.heard) << c.what;
    }

    leaf.WatchPlace(false);
    (void)leaf.transform().position();
    watcher.heard = 0;
    // Other is still above the leaf and layer 2 differs from the current 6, so both calls would
    // have been heard while watching.
    other.transform().SetPosition({0, -1, 0});
    leaf.SetLayer(2);
    EXPECT_EQ(watcher.heard, 0) << "no longer watching";
}

TEST_F(SceneTest, AGroupThatMovesNothingLeavesPosesExactlyAsWithoutIt) {
    // The crowd hangs under plain groups at the origin; a pose written through them and read back
    // must be the very one it would be at the top of the scene.
    GameObject& group = scene.Create("Group");
    GameObject& inner = scene.Create("Inner", &group);
    GameObject& grouped = scene.Create("Grouped", &inner);
    GameObject& alone = scene.Create("Alone");
    grouped.transform().SetPosition({1.25f, -3.5f, 7.75f});
    alone.transform().SetPosition({1.25f, -3.5f, 7.75f});
    grouped.transform().SetRotation(Quat::Euler({10, 20, 30}));
    alone.transform().SetRotation(Quat::Euler({10, 20, 30}));
    // The second position mixes 100 with 0.001, so rounding picked up on the way through the
    // groups would show in the exact comparisons below.
    for (Vec3 p : {Vec3{0.1f, 0.2f, 0.3f}, Vec3{-5, 100, 0.001f}}) {
        grouped.transform().SetPosition(p);
        alone.transform().SetPosition(p);
        EXPECT_EQ(grouped.transform().position(), alone.transform().position());
        EXPECT_EQ(grouped.transform().InverseTransformPoint(p * 2.f), alone.transform().InverseTransformPoint(p * 2.f));
    }
    // Once the group moves, it moves what it holds.
    group.transform().SetLocalPosition({0, 10, 0});
    // The loop left both objects at (-5, 100, 0.001), so the grouped one should now be at a height
    // of 110.
    EXPECT_NEAR(grouped.transform().position().y, alone.transform().position().y + 10, 1e-4f);
    inner.transform().SetLocalScale({2, 2, 2});
    // Inner's scale doubles the offset of what hangs under it: x goes from -5 to -10, while the
    // lone object stays where it was.
    EXPECT_NEAR(grouped.transform().position().x, 2 * alone.transform().position().x, 1e-4f);
}

namespace {

// Notes its id at each Update, so the list shows who was called and in which order. The list must
// be set before the first frame, as Update writes through the pointer unchecked.
struct Counter : Behaviour {
    std::vector<int>* order = nullptr;
    int id = 0;
    void Update() override { order->push_back(id); }
};
struct Silent : Behaviour {};  // no per-frame hooks at all

}  // namespace

TEST_F(SceneTest, UpdatesKeepTheirOrderThroughManyDestroysAndBehavioursWithoutHooks) {
    std::vector<int> order;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 400; ++i) {
        GameObject& g = scene.Create("B" + std::to_string(i));
        g.Add<Silent>();
        // Counters sit on every third object only, mixed with objects whose behaviours have no
        // hooks, so the order has to hold across gaps.
        if (i % 3 == 0) {
            auto& c = g.Add<Counter>();
            c.order = &order;
            c.id = i;
        }
        // The pointers of destroyed objects stay in this list. After the destroys, only entries at
        // multiples of 5 may be used.
        objects.push_back(&g);
    }
    scene.Frame(0.f);
    scene.Frame(0.f);
    // Most of them go: the scene renumbers its list and must still call the rest, in the same order.
    for (int i = 0; i < 400; ++i)
        if (i % 5 != 0) scene.Destroy(*objects[static_cast<size_t>(i)]);
    scene.Frame(0.f);
    GameObject& late = scene.Create("Late");
    late.Add<Counter>().order = &order;
    late.Get<Counter>()->id = 1000;
    // Drops the ids logged by the earlier frames, so that the next frame is judged alone.
    order.clear();
    scene.Frame(0.f);  // starts the late one, which updates in the same frame
    std::vector<int> expected;
    // Counters sit at multiples of 3 and survivors at multiples of 5, which leaves the multiples
    // of 15: 0, 15, and so on up to 390. The late one comes after them as it was added last.
    for (int i = 0; i < 400; i += 15) expected.push_back(i);
    expected.push_back(1000);
    EXPECT_EQ(order, expected);

    // Disabling the behaviour alone, with its object still active, must also take it out of the
    // updates.
    late.Get<Counter>()->SetEnabled(false);
    order.clear();
    scene.Frame(0.f);
    expected.pop_back();
    EXPECT_EQ(order, expected);

    // The first one put away for a frame and back: it updates first again.
    objects[0]->SetActive(false);
    order.clear();
    scene.Frame(0.f);
    EXPECT_EQ(order, std::vector<int>(expected.begin() + 1, expected.end()));
    // Coming back must not put it at the end of the list: an object keeps the place it was given
    // when it was added.
    objects[0]->SetActive(true);
    order.clear();
    scene.Frame(0.f);
    EXPECT_EQ(order, expected);
}
