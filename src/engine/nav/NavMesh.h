#pragma once
// A navigation mesh built with Recast from world-space triangles, queried with Detour: the nearest
// walkable point, and the corners of the shortest path between two points.
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace ts {

struct NavMeshBuildSettings {
    float cellSize = 0.15f;
    float cellHeight = 0.1f;
    float agentHeight = 1.8f;
    float agentRadius = 0.35f;
    float agentMaxClimb = 0.35f;
    float agentMaxSlope = 45.f;  // degrees
    int regionMinSize = 8;       // cells on a side
    int regionMergeSize = 20;
    float edgeMaxLength = 12.f;
    float edgeMaxError = 1.3f;
    float detailSampleDistance = 6.f;  // cells
    float detailSampleMaxError = 1.f;  // cell heights
};

// What a mesh is built from: world-space triangles and solid boxes. A box fills its whole volume, so the
// inside of a building is not mistaken for a room one could stand in.
struct NavGeometry {
    struct Box {
        Vec3 centre;
        Vec3 halfExtents;
        Quat rotation;
    };
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Box> boxes;
};

class NavMesh {
public:
    // Polygons carry these flags; a query's area mask selects them.
    static constexpr unsigned short kWalkable = 1;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh. False (with a log line) when nothing walkable came out.
    bool Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings = {});
    void Clear();
    bool built() const { return query_ != nullptr; }
    int polygonCount() const { return polygons_; }
    double buildMilliseconds() const { return buildMs_; }

    // The nearest point of the mesh within maxDistance of p.
    bool SamplePosition(Vec3 p, float maxDistance, Vec3& hit, int areaMask = kWalkable) const;
    // The corners from the walkable point nearest from to the one nearest to; false when no path joins them.
    bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, int areaMask = kWalkable) const;

private:
    struct Data;
    std::unique_ptr<Data> data_;
    dtNavMeshQuery* query_ = nullptr;
    int polygons_ = 0;
    double buildMs_ = 0;
};

}  // namespace ts
