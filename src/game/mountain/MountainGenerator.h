#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "engine/render/Mesh.h"
#include "game/mountain/MountainData.h"
#include "game/mountain/Track.h"
#include "game/mountain/TunnelMatrix.h"

namespace ts {

class GameObject;

// Builds the selected mountain's tunnel in one pass: a closed tube of rings winding down the mountain
// (the mesh goes into the object's MeshFilter, used for drawing and as the collision surface) and the
// track segments the drop simulation asks about. Also places the foot object and the kill floor.
class MountainGenerator : public Behaviour {
public:
    // The catalogue entry of the last generated mountain, read by the crowd, the start platform and the
    // camera. Generation itself reverses its BendRateX whenever the pitch bend passes MaxBendAngle.
    static MountainData& Current() { return current_; }

    // Scene references: the object at the foot of the track and the kill floor below it.
    Weak<GameObject> BaseObject;
    Weak<GameObject> BoundaryObject;
    // Which tunnel material the renderer should use: the mountain index of the last Generate.
    int CurrentMaterial = 0;
    // Called at the end of every Generate, e.g. to hand the new mesh to the collider.
    std::function<void(MountainGenerator&)> OnGenerated;

    struct Colour32 {
        uint8_t r = 0, g = 0, b = 0, a = 255;
    };

    // Builds everything for mountain `level` (0 to 15; anything else is logged and clamped).
    void Generate(int level);

    int Level() const { return level_; }
    // Display name of the last generated mountain, for the HUD label; empty before the first Generate.
    static const std::string& CurrentName() { return currentName_; }
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec2>& uvs() const { return uvs_; }
    const std::vector<Colour32>& colours() const { return colours_; }
    const std::vector<int32_t>& indices() const { return indices_; }

    const Track& track() const { return track_; }
    const TrackSegment& GetTrackSegment(int which) const { return track_.GetTrackSegment(which); }
    float GetMaxDistance() const { return track_.GetMaxDistance(); }
    int GetTrackSegmentIndexAtDistance(float d) const { return track_.GetTrackSegmentIndexAtDistance(d); }
    int GetTrackSegmentIndexAtYPos(float y) const { return track_.GetTrackSegmentIndexAtYPos(y); }
    float GetDistanceFromTrackSegment(Vec3 pos, TrackSegment& segment) const {
        return track_.GetDistanceFromTrackSegment(pos, segment);
    }
    std::optional<Vec3> GetTrackSegmentPositionAtDistance(float d) const {
        return track_.GetTrackSegmentPositionAtDistance(d);
    }
    Vec3 GetTrackSegmentRotationAtDistance(float d) const { return track_.GetTrackSegmentRotationAtDistance(d); }
    float GetMaxY() const { return track_.GetMaxY(); }

private:
    // What the ring loop carries from one ring to the next.
    struct RingState {
        Vec3 rotation{};
        Vec3 step{1, 1, 1};
        float pitchBend = 0;
        float yawBend = 0;
        float radius = 0;
        float roughness = 0;
        int band = 0;
    };

    void AllocateBuffers();
    void FillColours();
    void BuildTunnel();
    void BuildRing(int k, float radius, const RingState& state);
    void WriteWall(int k, float radius, float roughness, Vec3 centre, const TunnelMatrix& m);
    void WriteRingUvs(int band);
    void WriteBandTriangles();
    static void AdvanceRing(RingState& s);
    void PlaceFootAndFloor();
    void BuildMesh();

    int level_ = 0;
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uvs_;
    std::vector<Colour32> colours_;
    std::vector<int32_t> indices_;
    int next_v_ = 0, next_uv_ = 0, next_index_ = 0, next_v_index_ = 0;
    Track track_;
    std::shared_ptr<Mesh> mesh_;
    static inline std::string currentName_;
    static inline MountainData current_;
};

}  // namespace ts
