// A world started afresh plays the same start the same way, whatever was added, removed and re-added
// before: the replay of a drop depends on it.
#include <cstring>

#include "engine/physics/PhysicsFixture.h"

using namespace ts;
using namespace ts::test;

namespace {

class FreshStartTest : public PhysicsTest {
protected:
    // Boxes dropped onto each other and the ground, close enough to knock together for a while.
    std::vector<GameObject*> Pile(Scene& s) {
        GameObject& ground = s.Create("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.Add<BoxCollider>(Vec3{20, 1, 20});
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 12; ++i) {
            GameObject& g = s.Create("Box");
            g.transform().SetPosition({0.3f * (i % 3) - 0.3f, 0.6f + 1.05f * i, 0.2f * (i % 2)});
            g.transform().SetRotation(Quat::Euler(7.f * i, 11.f * i, 0));
            g.Add<Rigidbody>(1.f);
            g.Add<BoxCollider>(Vec3::One());
            boxes.push_back(&g);
        }
        return boxes;
    }
    static std::vector<float> Poses(const std::vector<GameObject*>& boxes) {
        std::vector<float> out;
        for (GameObject* b : boxes) {
            Vec3 p = b->transform().position();
            Quat q = b->transform().rotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return out;
    }
    static void Steps(Scene& s, int n) {
        for (int i = 0; i < n; ++i) s.Frame(Time::fixedDeltaTime);
    }
    static bool BitEqual(const std::vector<float>& a, const std::vector<float>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
    }
    // The pile once in a new scene, and once after a history of bodies coming and going.
    std::pair<std::vector<float>, std::vector<float>> Twice(bool fresh) {
        Scene plain;
        std::vector<GameObject*> a = Pile(plain);
        if (fresh) PhysicsWorld::Of(plain).RequestFreshStart();
        Steps(plain, 150);

        Scene used;
        for (int i = 0; i < 6; ++i) {
            GameObject& junk = used.Create("Junk");
            junk.transform().SetPosition({5.f, 1.f + i, 0});
            junk.Add<Rigidbody>(1.f);
            junk.Add<SphereCollider>(0.5f);
        }
        Steps(used, 5);
        for (GameObject* g : used.Roots())
            if (g->name() == "Junk") used.Destroy(*g);
        Steps(used, 1);  // destruction completes at the end of a frame
        std::vector<GameObject*> b = Pile(used);
        // Out of the world and back in reverse order: the same bodies in another order.
        for (auto it = b.rbegin(); it != b.rend(); ++it) (*it)->SetActive(false);
        for (auto it = b.rbegin(); it != b.rend(); ++it) (*it)->SetActive(true);
        if (fresh) PhysicsWorld::Of(used).RequestFreshStart();
        Steps(used, 150);
        return {Poses(a), Poses(b)};
    }
};

}  // namespace

TEST_F(FreshStartTest, TheSameStartPlaysOutBitForBitAfterAnyHistory) {
    auto [plain, used] = Twice(true);
    EXPECT_TRUE(BitEqual(plain, used));
}

TEST_F(FreshStartTest, WithoutAFreshStartTheHistoryShows) {
    // The case the fresh start exists for: if this ever plays alike, the test above proves nothing.
    auto [plain, used] = Twice(false);
    EXPECT_FALSE(BitEqual(plain, used));
}
