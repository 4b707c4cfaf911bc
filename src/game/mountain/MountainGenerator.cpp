/*
 * Turns one catalogue row into a tunnel mesh and the track segments that follow its centre line.
 * Generate sizes the buffers, then walks the rings from the top down, each starting where the
 * previous segment ended, and finally copies the buffers into a new Mesh. The writers share the
 * next_ cursors, so they must run once per ring and in ring order. The current row and name are
 * static, so all generators share the values of the latest run.
 */
#include "game/mountain/MountainGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "game/mountain/BonusBlockGenerator.h"

namespace ts {

namespace {
// Above this many vertices the mesh needs 32-bit indices.
constexpr int kMaxUInt16Vertices = 65534;
// The top ring flares out past its segment radius so the crew drops into a funnel.
constexpr float kTopRingFlare = 50.f;
// The first rings' wall offsets (50, 40, ... 10) widen the mouth; later rings take random roughness.
constexpr int kMouthRings = 5;
}  // namespace

void MountainGenerator::Generate(int level) {
    if (!MountainData::IsValidIndex(level)) {
        Log::Warn("MountainGenerator: mountain {} does not exist, using {}", level,
                  std::clamp(level, 0, MountainData::kCount - 1));
        level = std::clamp(level, 0, MountainData::kCount - 1);
    }
    level_ = level;
    // This is a copy because AdvanceRing flips the sign of BendRateX in current_. Working on the
    // catalogue row itself would start the next run with whatever sign the last one ended on.
    current_ = MountainData::Mountains()[level];
    AllocateBuffers();
    FillColours();
    BuildTunnel();
    BuildMesh();
    CurrentMaterial = level;
    if (auto* blocks = gameObject().Get<BonusBlockGenerator>()) blocks->Generate();
    // The name, mesh and track are all in place before OnGenerated runs, so the callback can read
    // any of them.
    currentName_ = MountainData::MountainNames()[level];
    if (OnGenerated) OnGenerated(*this);
}

void MountainGenerator::AllocateBuffers() {
    // Every ring owns two copies of its wall (the top ring's second slot stays unused), so the sizes are
    // known up front and the loop below writes through cursors without ever growing a buffer.
    const size_t vertexCount = 2u * static_cast<size_t>(current_.RingCount) * current_.RingSementCount;
    // This is an upper bound: the last ring starts no band and a ring has one quad fewer than
    // vertices. With 25 rings of 100, 15000 slots are reserved and 24 * 99 * 6 = 14256 written.
    // The rest stay 0 and form triangles of no area.
    const size_t indexCount = 6u * static_cast<size_t>(current_.RingCount) * current_.RingSementCount;
    vertices_.assign(vertexCount, Vec3{});
    uvs_.assign(vertexCount, Vec2{});
    colours_.assign(vertexCount, Colour32{});
    indices_.assign(indexCount, 0);
    track_.segments().assign(current_.RingCount, TrackSegment{});
    // The cursors go back to zero with the buffers, otherwise a second Generate would write past
    // their ends.
    next_v_ = next_uv_ = next_index_ = next_v_index_ = 0;
}

// Each vertex gets its own random opaque colour, so the two copies of a ring differ in colour
// although they share positions. AllocateBuffers must have sized colours_ first.
void MountainGenerator::FillColours() {
    for (Colour32& c : colours_) {
        c.r = static_cast<uint8_t>(Random::Range(0, 255));
        c.g = static_cast<uint8_t>(Random::Range(0, 255));
        c.b = static_cast<uint8_t>(Random::Range(0, 255));
        c.a = 255;
    }
}

void MountainGenerator::BuildTunnel() {
    RingState s;
    s.radius = current_.MaxRadius;
    s.roughness = current_.VarationScaleMax;
    for (int k = 0; k < current_.RingCount; ++k) {
        float radius = k == 0 ? s.radius + kTopRingFlare : s.radius;
        BuildRing(k, radius, s);
        // Ring 0 does not advance the state, so rings 0 and 1 share the same rotation and base
        // radius, and only the flare sets them apart.
        if (k >= 1) AdvanceRing(s);
        // The band number counts up while it stays below MaxV, then restarts. With MaxV at 1 it
        // remains 0, so v runs from 0 to 1 across every band.
        s.band = current_.MaxV > static_cast<float>(s.band + 1) ? s.band + 1 : 0;
    }
    PlaceFootAndFloor();
}

// Prepares the state for the next ring. The bend reaches the rotation with a delay: it is stored
// in pitchBend, moves into step on the next call and is added to rotation on the one after.
// Reordering these assignments would change the shape of the track.
void MountainGenerator::AdvanceRing(RingState& s) {
    float bend = s.pitchBend + current_.BendRateX;
    // The bend that crosses the limit is still used, and only later ones turn back. At a rate of
    // 0.1 and a limit of about 1.257, the bend climbs to 1.3, then falls to 1.2. Testing the sign
    // of the rate as well keeps it from flipping again while the bend is still outside the limit.
    if (current_.BendRateX > 0 && bend > current_.MaxBendAngle) current_.BendRateX = -current_.BendRateX;
    if (current_.BendRateX < 0 && bend < -current_.MaxBendAngle) current_.BendRateX = -current_.BendRateX;
    s.radius = std::max(s.radius - current_.SegmentRadiusChange, current_.MinRadius);
    s.rotation += s.step;
    s.step = {s.pitchBend, s.yawBend, 0};
    s.yawBend += current_.BendRateY;
    // Roughness falls in equal steps. From 25 towards 15 over 25 rings each step is 0.4, and the
    // last ring gets 15.8, because the first two rings both use the starting value.
    s.roughness += (current_.VarationScaleMin - current_.VarationScaleMax) / static_cast<float>(current_.RingCount);
    s.pitchBend = bend;
}

void MountainGenerator::BuildRing(int k, float radius, const RingState& state) {
    std::vector<TrackSegment>& segs = track_.segments();
    TrackSegment& seg = segs[k];
    seg.Type = 0;
    seg.Rotation = state.rotation;
    seg.Radius = radius;

    // The ring is centred on the previous segment's Position, so segments must be built in
    // ascending order. Position then lies one segment length further along this ring's own
    // direction, which makes it the centre of the next ring.
    const Vec3 centre = k == 0 ? Vec3{} : segs[k - 1].Position;
    const TunnelMatrix m = TunnelMatrix::FromAngles(state.rotation);
    seg.Position = centre + m * Vec3{0, 0, current_.SegmentLength};

    WriteWall(k, radius, state.roughness, centre, m);
    seg.Distance = current_.SegmentLength * static_cast<float>(k);
    WriteRingUvs(state.band);
    // The last ring has no ring below it to connect to.
    if (k < current_.RingCount - 1) WriteBandTriangles();
}

void MountainGenerator::WriteWall(int k, float radius, float roughness, Vec3 centre, const TunnelMatrix& m) {
    const int n = current_.RingSementCount;
    const int first = next_v_;
    // Dividing by n - 1 puts the last vertex at a full turn, where it meets the first.
    const float angleStep = 2.f * kPi / static_cast<float>(n - 1);
    float offset = 0.f;
    float angle = 0.f;
    for (int j = 0; j < n; ++j) {
        if (j == n - 1) {
            // The seam closes the ring on its own first vertex.
            vertices_[next_v_++] = vertices_[first];
        } else {
            if (k < kMouthRings) {
                // On the first mountain the top ring ends up at 200 + 50 flare + 50 offset = 300,
                // and the next at 200 + 40 = 240.
                offset = 50.f - 10.f * static_cast<float>(k);
            } else if (Random::Range(0, 100) >= 100 - current_.ChangeChance) {
                offset = Random::Range(-roughness, roughness);
            }
            const float r = radius + offset;
            const Vec3 p = m * Vec3{std::sin(angle) * r, std::cos(angle) * r, 0.f};
            vertices_[next_v_++] = TrackSegment::ToWorld(centre + p);
        }
        angle += angleStep;
    }
    // Each band owns its own copy of the ring, so colours and texture bands never blend across bands.
    if (k >= 1) {
        // The first copy closes the band above and the second opens the band below. The top ring
        // has no band above it, so it is written once.
        std::copy_n(vertices_.begin() + first, n, vertices_.begin() + next_v_);
        next_v_ += n;
    }
}

void MountainGenerator::WriteRingUvs(int band) {
    const int n = current_.RingSementCount;
    // Writes the top and bottom edge of the band that starts at this ring, so the second half
    // belongs to the next ring's first copy. This keeps uvs_ in step with vertices_ even though
    // ring 0 writes only one row of vertices.
    for (int half = 0; half < 2; ++half) {
        const float v = static_cast<float>(band + half) / current_.MaxV;
        for (int j = 0; j < n; ++j) uvs_[next_uv_++] = {static_cast<float>(j) / current_.MaxU, v};
    }
}

// Joins two consecutive rows of n vertices with two triangles per quad. For n = 100 the first quad
// uses 0, 1, 100 and 100, 1, 101, and the next band starts at vertex 200. The corner order decides
// which way the wall faces.
void MountainGenerator::WriteBandTriangles() {
    const int n = current_.RingSementCount;
    const int b = next_v_index_;
    for (int i = 0; i < n - 1; ++i) {
        indices_[next_index_++] = b + i;
        indices_[next_index_++] = b + i + 1;
        indices_[next_index_++] = b + n + i;
        indices_[next_index_++] = b + n + i;
        indices_[next_index_++] = b + i + 1;
        indices_[next_index_++] = b + n + i + 1;
    }
    next_v_index_ = b + 2 * n;
}

void MountainGenerator::PlaceFootAndFloor() {
    // The second-to-last segment's Position is the centre of the last ring, so this is where the
    // tunnel ends. Fewer than two rings leave both objects where they were.
    const int s = current_.RingCount - 2;
    if (s < 0) return;
    const float distance = track_.segments()[s].Distance;
    const Vec3 foot = track_.GetTrackSegmentPositionAtDistance(distance).value_or(Vec3{});
    const Vec3 angles = track_.GetTrackSegmentRotationAtDistance(distance);
    if (GameObject* base = BaseObject.Get()) {
        base->transform().SetPosition(foot);
        base->transform().SetRotation(Quat::Euler(angles));
    }
    if (GameObject* floor = BoundaryObject.Get()) floor->transform().SetPosition({0.f, foot.y - 100.f, 0.f});
}

void MountainGenerator::BuildMesh() {
    auto mesh = std::make_shared<Mesh>();
    // The largest catalogue entry has 170 rings and needs 2 * 170 * 100 = 34000 vertices, which
    // still fits 16-bit indices.
    mesh->indexFormat = vertices_.size() > static_cast<size_t>(kMaxUInt16Vertices) ? Mesh::IndexFormat::UInt32
                                                                                    : Mesh::IndexFormat::UInt16;
    mesh->vertices = vertices_;
    mesh->colors.resize(colours_.size());
    std::transform(colours_.begin(), colours_.end(), mesh->colors.begin(), [](Colour32 c) {
        return Color{c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
    });
    mesh->uvs = uvs_;
    mesh->triangles.assign(indices_.begin(), indices_.end());
    // Normals are derived from positions and triangles, so both must be filled in first.
    mesh->RecalculateNormals();
    mesh->MarkChanged();

    MeshFilter* filter = gameObject().Get<MeshFilter>();
    if (!filter) filter = &gameObject().Add<MeshFilter>();
    filter->SetMesh(mesh);
    mesh_ = std::move(mesh);
}

}  // namespace ts
