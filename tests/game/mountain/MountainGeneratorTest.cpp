/*
 * Generates whole mountains and measures the result against formulas worked out again from the
 * tuning table. One call to Generate fills the track, vertices, indices, texture coordinates and
 * colours, passes a mesh to the MeshFilter, and places the foot and the floor. It also replaces
 * the static record returned by Current, which the tests share, so sizes must be read after the
 * call that set them. Random draws come from one seeded global sequence, which lets a test replay
 * them in the same order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "game/mountain/BonusBlockController.h"
#include "game/mountain/BonusBlockGenerator.h"
#include "game/mountain/MountainGenerator.h"

using namespace ts;

namespace {

// Holds a generator wired to a foot and a floor object, with helpers that locate a ring in the
// vertex array and compute its ideal shape. The helpers read the state of the last Generate, so
// call them after it.
class MountainGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Random::InitState(1234);
        gen.BaseObject = &foot;
        gen.BoundaryObject = &floor;
    }

    // Counts the vertices around one ring, including the closing one that repeats the first; it is
    // 100 for the table's rows.
    static int n() { return MountainGenerator::Current().RingSementCount; }
    // Ring 0 has one copy of its wall; every later ring k has two, the first starting here.
    static int FirstVertex(int k) { return k == 0 ? 0 : (2 * k - 1) * n(); }
    // Ring k stands at the end of segment k - 1, and ring 0 at the origin. Mixing up ring and
    // segment numbers shifts each measurement by one length.
    Vec3 Centre(int k) const { return k == 0 ? Vec3{} : gen.GetTrackSegment(k - 1).WorldPosition(); }
    float WallDistance(int k, int j) const { return Distance(gen.vertices()[FirstVertex(k) + j], Centre(k)); }
    // Ring 1 has the full radius and each later ring loses one step until the minimum holds. On
    // mountain 0, ring 5 gives 200 - 4 * 2.5 = 190, and from ring 21 on it stays at 150.
    float BaseRadius(int k) const {
        const MountainData& m = MountainData::Mountains()[gen.Level()];
        return std::max(m.MinRadius, m.MaxRadius - static_cast<float>(k - 1) * m.SegmentRadiusChange);
    }
    // The amplitude slides from the maximum at ring 1 towards the minimum. On mountain 0, ring 5
    // gives 25 + 4 * (15 - 25) / 25 = 23.4.
    float Roughness(int k) const {
        const MountainData& m = MountainData::Mountains()[gen.Level()];
        return m.VarationScaleMax + static_cast<float>(k - 1) * (m.VarationScaleMin - m.VarationScaleMax) /
                                        static_cast<float>(m.RingCount);
    }

    // Must stay the first member: the references below are initialised from it in order of
    // declaration.
    Scene scene;
    GameObject& tunnel = scene.Create("Tunnel");
    GameObject& foot = scene.Create("Foot");
    GameObject& floor = scene.Create("Floor");
    MountainGenerator& gen = tunnel.Add<MountainGenerator>();
};

}  // namespace

TEST_F(MountainGeneratorTest, MouthRingsFlareOutFromTheirCentres) {
    for (int level : {0, 14, 15}) {
        gen.Generate(level);
        const MountainData& m = MountainData::Mountains()[level];
        // On mountain 0 these come to 300, 240, 227.5, 215 and 202.5. The first five rings carry
        // no roughness, so every vertex of a ring has the same distance.
        const float expected[] = {m.MaxRadius + 100, m.MaxRadius + 40, m.MaxRadius - m.SegmentRadiusChange + 30,
                                  m.MaxRadius - 2 * m.SegmentRadiusChange + 20,
                                  m.MaxRadius - 3 * m.SegmentRadiusChange + 10};
        for (int k = 0; k < 5; ++k)
            for (int j = 0; j < n(); ++j)
                ASSERT_NEAR(WallDistance(k, j), expected[k], 0.02f) << "level " << level << " ring " << k << " j " << j;
    }
}

TEST_F(MountainGeneratorTest, RoughWallsChangeOffsetAtTheirChanceAndStayWithinTheAmplitude) {
    struct Case {
        int level;
        double lo, hi;
    };
    // The windows surround chances of 33 and 35 percent. Mountain 0 gives 20 rough rings of 98
    // samples, 1960 in all, while mountain 15 gives 16170, so its window can be narrower.
    for (Case c : {Case{0, 0.28, 0.38}, Case{15, 0.32, 0.38}}) {
        gen.Generate(c.level);
        int changes = 0, samples = 0, freshRings = 0;
        for (int k = 5; k < MountainGenerator::Current().RingCount; ++k) {
            float previous = WallDistance(k, 0) - BaseRadius(k);
            // A zero offset at the first vertex means its chance roll missed, which should happen
            // for about two rings in three.
            if (std::abs(previous) < 1e-2f) ++freshRings;
            // Leaves out the last vertex: it copies the first to close the ring and is not a draw
            // of its own.
            for (int j = 0; j < n() - 1; ++j) {
                float offset = WallDistance(k, j) - BaseRadius(k);
                ASSERT_LE(std::abs(offset), Roughness(k) + 0.02f) << "ring " << k << " j " << j;
                if (j > 0) {
                    // A repeated offset still differs by float rounding, so a change counts only
                    // above a hundredth.
                    changes += std::abs(offset - previous) > 1e-2f;
                    ++samples;
                }
                previous = offset;
            }
        }
        double rate = static_cast<double>(changes) / samples;
        EXPECT_GT(rate, c.lo) << c.level;
        EXPECT_LT(rate, c.hi) << c.level;
        // Each rough ring starts again from offset 0 unless its first draw hits.
        double fresh = static_cast<double>(freshRings) / (MountainGenerator::Current().RingCount - 5);
        // With as few as 20 rings to count, the share scatters widely around 0.67, hence the loose
        // bounds.
        EXPECT_GT(fresh, 0.45) << c.level;
        EXPECT_LT(fresh, 0.85) << c.level;
    }
}

TEST_F(MountainGeneratorTest, ColoursAreDrawnFirstThenTheWallRoughness) {
    Random::InitState(77);
    gen.Generate(0);

    // Rewinds to the seed used for Generate, so each Range call below must repeat the generator's
    // own calls in kind and order.
    Random::InitState(77);
    for (int v = 0; v < 2; ++v) {
        const auto c = gen.colours()[v];
        EXPECT_EQ(c.r, Random::Range(0, 255));
        EXPECT_EQ(c.g, Random::Range(0, 255));
        EXPECT_EQ(c.b, Random::Range(0, 255));
        EXPECT_EQ(c.a, 255);
    }
    // Three draws per colour, as alpha takes none. The first two colours have used six; the rest
    // are thrown away to bring the sequence to the first wall roll.
    for (size_t i = 2 * 3; i < gen.colours().size() * 3; ++i) Random::Range(0, 255);
    // Ring 5 is the first to draw: a chance roll per wall vertex, then a new offset when it hits.
    const int k = 5;
    const float amplitude = Roughness(k);
    float offset = 0;
    for (int j = 0; j < n() - 1; ++j) {
        // With a chance of 33, a roll of 67 or more hits. Only a hit takes a second draw, and a
        // miss keeps the previous offset.
        if (Random::Range(0, 100) >= 100 - MountainGenerator::Current().ChangeChance)
            offset = Random::Range(-amplitude, amplitude);
        ASSERT_NEAR(WallDistance(k, j) - BaseRadius(k), offset, 0.02f) << j;
    }

    const Mesh& mesh = *gen.mesh();
    for (const Color& c : mesh.colors) {
        // The integer Range leaves out its upper end, so 254 is the largest channel value.
        ASSERT_LE(std::max({c.r, c.g, c.b}), 254.f / 255.f);
        ASSERT_EQ(c.a, 1.f);
    }
    EXPECT_FLOAT_EQ(mesh.colors[0].r, gen.colours()[0].r / 255.f);
}

TEST_F(MountainGeneratorTest, DeathMountainNarrowsTo240AndNoFurther) {
    gen.Generate(14);
    // The mouth segment has its own radius, not the 810 that BaseRadius would give for 0, so the
    // loop below starts at 1.
    EXPECT_EQ(gen.GetTrackSegment(0).Radius, 850.f);
    EXPECT_EQ(gen.GetTrackSegment(56).Radius, 250.f);
    // 800 - 56 * 10 is exactly 240; the next step would give 230 and is held at the minimum.
    EXPECT_EQ(gen.GetTrackSegment(57).Radius, 240.f);
    for (int k = 1; k < MountainGenerator::Current().RingCount; ++k) ASSERT_EQ(gen.GetTrackSegment(k).Radius, BaseRadius(k)) << k;
    for (int k = 57; k < MountainGenerator::Current().RingCount; ++k) ASSERT_EQ(gen.GetTrackSegment(k).Radius, 240.f) << k;
}

TEST_F(MountainGeneratorTest, PitchBendRateReversesEachTimeItPassesTheBound) {
    for (int level : {0, 15}) {
        gen.Generate(level);
        const MountainData& m = MountainData::Mountains()[level];
        const int rings = MountainGenerator::Current().RingCount;
        // The pitch turned between consecutive rings; it climbs or falls by the bend step each ring.
        std::vector<float> rate;
        for (int k = 3; k + 1 < rings; ++k)
            rate.push_back(gen.GetTrackSegment(k + 1).Rotation.x - gen.GetTrackSegment(k).Rotation.x);
        int reversals = 0;
        // The bend starts by climbing. From here the sign follows each reversal, so one comparison
        // serves both directions.
        float direction = 1;
        for (size_t i = 1; i < rate.size(); ++i) {
            float step = rate[i] - rate[i - 1];
            ASSERT_NEAR(std::abs(step), m.BendRateX, 1e-3f) << level << " " << i;
            if (step * direction < 0) {
                // Reversal only after the previous rate passed the bound in the old direction.
                EXPECT_GT(rate[i - 1] * direction, m.MaxBendAngle) << level << " " << i;
                direction = -direction;
                ++reversals;
            }
            // The rate may overshoot by a single step before it turns: on mountain 0 the limit is
            // about 1.2566 + 0.0667 = 1.3233.
            ASSERT_LT(std::abs(rate[i]), m.MaxBendAngle + m.BendRateX + 1e-3f);
        }
        // Mountain 0 yields just 21 rates, enough for one turn; the 170 rings of mountain 15 leave
        // room for three.
        EXPECT_GE(reversals, level == 0 ? 1 : 3) << level;
        // Generate flips the sign in its working record, while the table row keeps the positive
        // rate. The sign left over shows the last direction.
        EXPECT_EQ(MountainGenerator::Current().BendRateX, direction * m.BendRateX) << level;
    }
}

TEST_F(MountainGeneratorTest, TrackStartsStraightAndAdvancesOneLengthPerRing) {
    gen.Generate(3);
    EXPECT_EQ(gen.GetTrackSegment(0).Position, (Vec3{0, 0, 20}));
    EXPECT_EQ(gen.GetTrackSegment(0).Rotation, Vec3{});
    EXPECT_EQ(gen.GetTrackSegment(1).Rotation, Vec3{});
    EXPECT_EQ(gen.GetTrackSegment(2).Rotation, (Vec3{1, 1, 1}));
    EXPECT_EQ(gen.GetTrackSegment(3).Rotation, (Vec3{1, 1, 1}));
    for (int k = 0; k < MountainGenerator::Current().RingCount; ++k) {
        const TrackSegment& s = gen.GetTrackSegment(k);
        ASSERT_EQ(s.Type, 0);
        ASSERT_EQ(s.Distance, 20.f * static_cast<float>(k));
        // Segment 0 is measured from the origin, later ones from the segment before them.
        Vec3 centre = k == 0 ? Vec3{} : gen.GetTrackSegment(k - 1).Position;
        ASSERT_NEAR((s.Position - centre).Length(), 20.f, 1e-3f) << k;
        if (k > 0) {
            ASSERT_EQ(s.Rotation.z, k >= 2 ? 1.f : 0.f);
            // Heights must fall strictly even where the track bends, because the lookup by height
            // takes the first segment at or below a point.
            ASSERT_LT(s.WorldHeight(), gen.GetTrackSegment(k - 1).WorldHeight()) << k;
        }
    }
}

TEST_F(MountainGeneratorTest, FootAndKillFloorStandAtTheEndOfTheHill) {
    gen.Generate(0);
    // Segment 23 is the last but one of 25, and 23 * 20 gives its distance of 460.
    const TrackSegment& s = gen.GetTrackSegment(23);
    EXPECT_EQ(s.Distance, 460.f);
    Vec3 p = foot.transform().position();
    EXPECT_NEAR(Distance(p, s.WorldPosition()), 0.f, 1e-3f);
    // The foot is turned like the track there: the same matrix the rings were built with.
    const Vec3 probe{3, -7, 11};
    Vec3 turned = foot.transform().rotation() * probe;
    EXPECT_LT(Distance(turned, TunnelMatrix::FromAngles(s.Rotation) * probe), 1e-4f);
    // Without this check an unturned foot could pass if the track there happened to be straight.
    EXPECT_GT(Distance(turned, probe), 1.f);
    // The floor keeps to the vertical axis through the origin and takes only its height from the
    // foot.
    EXPECT_NEAR(floor.transform().position().x, 0.f, 1e-5f);
    EXPECT_NEAR(floor.transform().position().y, p.y - 100.f, 1e-3f);
    EXPECT_NEAR(floor.transform().position().z, 0.f, 1e-5f);

    // GetMaxY reads the sixth segment from the end, here 25 - 6 = 19.
    EXPECT_EQ(gen.GetTrackSegment(19).Distance, 380.f);
    EXPECT_FLOAT_EQ(gen.GetMaxY(), gen.GetTrackSegment(19).WorldHeight());
}

TEST_F(MountainGeneratorTest, VertexAndIndexLayoutOfTheHill) {
    gen.Generate(0);
    const int N = n(), rings = MountainGenerator::Current().RingCount;
    const auto& v = gen.vertices();
    const auto& idx = gen.indices();
    // Room is made for two copies of every ring. Ring 0 fills only one, so of 5000 vertices the
    // last 100 stay zero.
    ASSERT_EQ(v.size(), static_cast<size_t>(2 * rings * N));
    ASSERT_EQ(idx.size(), static_cast<size_t>(6 * rings * N));

    for (int k = 0; k < rings; ++k) {
        int first = FirstVertex(k);
        // The closing vertex shares its position with the first but has its own texture
        // coordinate, N - 1 instead of 0.
        ASSERT_EQ(v[first + N - 1], v[first]) << "seam of ring " << k;
        if (k > 0) {
            // The second copy lets the next band start with its own texture coordinates at the
            // same place.
            for (int j = 0; j < N; ++j) ASSERT_EQ(v[first + N + j], v[first + j]) << "copy of ring " << k;
        }
    }
    const int written = N + 2 * N * (rings - 1);
    for (size_t i = written; i < v.size(); ++i) ASSERT_EQ(v[i], Vec3{}) << i;

    // Band 0 joins ring 0 to ring 1; band 1 joins ring 1's copy to ring 2.
    EXPECT_EQ(std::vector<int>(idx.begin(), idx.begin() + 6), (std::vector<int>{0, 1, N, N, 1, N + 1}));
    // A band has N - 1 quads of six indices, so band 1 starts at 594 for N = 100.
    const int band1 = 6 * (N - 1);
    EXPECT_EQ(std::vector<int>(idx.begin() + band1, idx.begin() + band1 + 3),
              (std::vector<int>{2 * N, 2 * N + 1, 3 * N}));
    const size_t indexWritten = 6u * (N - 1) * (rings - 1);
    // No triangle may reach into the unfilled tail of the vertex array, or the wall would stretch
    // to the origin.
    EXPECT_LT(*std::max_element(idx.begin(), idx.end()), written);
    // The spare indices all name vertex 0, which makes triangles without area that draw nothing.
    EXPECT_TRUE(std::all_of(idx.begin() + indexWritten, idx.end(), [](int i) { return i == 0; }));
    // Together with the line above this fixes the exact end of the written indices: 6 * 99 * 24 =
    // 14256.
    EXPECT_NE(idx[indexWritten - 1], 0);

    const auto& uv = gen.uvs();
    EXPECT_EQ(uv[0], (Vec2{0, 0}));
    EXPECT_EQ(uv[N - 1], (Vec2{static_cast<float>(N - 1), 0}));
    // u counts vertices along the ring. v is 1 on the first copy of ring 1, where band 0 ends.
    EXPECT_EQ(uv[N + 5], (Vec2{5, 1}));
    EXPECT_EQ(uv.back(), (Vec2{static_cast<float>(N - 1), 1}));
}

TEST_F(MountainGeneratorTest, MeshGoesToTheMeshFilterWith16BitIndices) {
    int calls = 0;
    gen.OnGenerated = [&](MountainGenerator& g) {
        ++calls;
        EXPECT_EQ(&g, &gen);
    };
    gen.Generate(15);
    auto* filter = tunnel.Get<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    auto mesh = filter->mesh();
    ASSERT_EQ(mesh, gen.mesh());
    // 2 * 170 * 100 vertices for the longest mountain, still below the 65536 that a 16-bit index
    // can address.
    EXPECT_EQ(mesh->vertices.size(), 34000u);
    EXPECT_EQ(mesh->indexFormat, Mesh::IndexFormat::UInt16);
    EXPECT_EQ(mesh->normals.size(), 34000u);
    EXPECT_EQ(mesh->uvs.size(), 34000u);
    EXPECT_EQ(mesh->colors.size(), 34000u);
    EXPECT_EQ(mesh->triangles.size(), 6u * 170 * 100);
    EXPECT_GT(mesh->version(), 0u);
    // Normals of the wall point into the tube, towards the ring's centre, or out: either way radial.
    Vec3 toCentre = (Centre(10) - mesh->vertices[FirstVertex(10) + 7]).Normalized();
    EXPECT_GT(std::abs(Dot(mesh->normals[FirstVertex(10) + 7], toCentre)), 0.9f);
    EXPECT_EQ(MountainGenerator::CurrentName(), "Mount Doom");
    EXPECT_EQ(gen.CurrentMaterial, 15);

    // Going from the longest mountain to the shortest shows that no vertices, segments or names of
    // the former survive.
    gen.Generate(0);
    EXPECT_EQ(calls, 2);
    // The filter receives a new mesh object; the earlier one is not refilled.
    EXPECT_NE(filter->mesh(), mesh);
    EXPECT_EQ(filter->mesh()->vertices.size(), 5000u);
    EXPECT_EQ(gen.track().Count(), 25);
    EXPECT_EQ(MountainGenerator::CurrentName(), "The Hill");
    EXPECT_EQ(MountainGenerator::Current().MaxRadius, 200.f);
}

TEST_F(MountainGeneratorTest, UnknownMountainsAreClamped) {
    gen.Generate(-3);
    EXPECT_EQ(gen.Level(), 0);
    EXPECT_EQ(MountainGenerator::Current().RingCount, 25);
    gen.Generate(99);
    EXPECT_EQ(gen.Level(), 15);
    EXPECT_EQ(MountainGenerator::CurrentName(), "Mount Doom");
}

TEST_F(MountainGeneratorTest, GeneratesTheBonusFieldOnTheSameObject) {
    GameObject& field = scene.Create("Blocks");
    // The mountain generator runs this component because both sit on the same object; the test
    // never calls it directly.
    auto& blocks = tunnel.Add<BonusBlockGenerator>();
    blocks.Parent = &field;
    blocks.BonusTemplates.push_back([](Scene& s, GameObject& parent) -> GameObject& {
        GameObject& g = s.Create("Block", &parent);
        g.Add<BonusBlockController>().Value = 1;
        return g;
    });
    gen.Generate(0);
    gen.Generate(1);
    EXPECT_EQ(field.transform().childCount(), 900);
    // The same seed replays the same tunnel, field or not.
    Random::InitState(5);
    gen.Generate(1);
    // A copy, not a reference, since the next Generate changes the generator's own vertices.
    auto first = gen.vertices();
    Random::InitState(5);
    gen.Generate(1);
    EXPECT_EQ(gen.vertices(), first);
    EXPECT_EQ(field.transform().childCount(), 900);
}

TEST_F(MountainGeneratorTest, WallTrianglesFaceIntoTheTube) {
    // The tunnel's collider takes the mountain to lie behind its triangles (against their winding).
    for (int level : {0, 15}) {
        gen.Generate(level);
        const auto& v = gen.vertices();
        const auto& idx = gen.indices();
        const int N = n(), rings = MountainGenerator::Current().RingCount;
        // Band k joins rings k and k + 1, so there is one band fewer than rings. Every seventh is
        // checked, starting where the wall turns rough.
        for (int k = 5; k < rings - 1; k += 7)
            for (int t = 0; t < 2 * (N - 1); ++t) {
                size_t first = 6u * (N - 1) * k + 3u * t;
                Vec3 a = v[idx[first]], b = v[idx[first + 1]], c = v[idx[first + 2]];
                // The cross product follows the winding of the triangle; a positive dot product
                // means that it faces the ring's centre.
                ASSERT_GT(Dot(Cross(b - a, c - a), Centre(k) - a), 0) << "level " << level << " band " << k << " " << t;
            }
    }
}
