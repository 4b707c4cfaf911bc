/*
 * Builds a single-tile navigation mesh and answers point and path queries on it. Build checks the
 * geometry, rasterises triangles and boxes into one Recast heightfield, reduces that to polygons
 * and hands them to Detour. The Recast intermediates live only during the build; the Detour mesh
 * and query live in Data, with query_ as a plain pointer to the query. SamplePosition and
 * CalculatePath return false until a build has succeeded, and again after Clear or a failed build.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace ts {

namespace {

// Limits both the polygons and the corners of a path. A route through more polygons is cut short,
// so CalculatePath refuses it for not ending on the goal's polygon.
constexpr int kMaxPathPolys = 256;
constexpr int kMaxNodes = 2048;
constexpr int kVertsPerPoly = 6;

// Recast's intermediate results, freed in any case when the build leaves.
struct BuildScratch {
    rcHeightfield* solid = rcAllocHeightfield();
    rcCompactHeightfield* compact = rcAllocCompactHeightfield();
    rcContourSet* contours = rcAllocContourSet();
    rcPolyMesh* poly = rcAllocPolyMesh();
    rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
    ~BuildScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(poly);
        rcFreePolyMeshDetail(detail);
    }
};

// Converts world units to whole cells, rounding towards the stricter agent: height and radius up,
// climb down. With the default settings a height of 1.8 becomes 18 cells, a radius of 0.35 becomes
// 3 (from 2.33) and a climb of 0.35 becomes 3 (from 3.5). Region sizes are cells on a side and are
// squared into areas, so 8 gives 64.
rcConfig MakeConfig(const NavMeshBuildSettings& s, const float* bmin, const float* bmax) {
    rcConfig c{};
    c.cs = s.cellSize;
    c.ch = s.cellHeight;
    c.walkableSlopeAngle = s.agentMaxSlope;
    c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
    c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
    c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
    c.maxEdgeLen = static_cast<int>(s.edgeMaxLength / c.cs);
    c.maxSimplificationError = s.edgeMaxError;
    c.minRegionArea = s.regionMinSize * s.regionMinSize;
    c.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    c.maxVertsPerPoly = kVertsPerPoly;
    c.detailSampleDist = s.detailSampleDistance * c.cs;
    c.detailSampleMaxError = s.detailSampleMaxError * c.ch;
    rcVcopy(c.bmin, bmin);
    rcVcopy(c.bmax, bmax);
    rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
    return c;
}

void Corners(const NavGeometry::Box& box, Vec3 out[8]) {
    const Vec3 h = box.halfExtents;
    // The three low bits of i choose the sign on each axis: i = 5 gives +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        out[i] = box.centre + box.rotation * Vec3{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
}

void Bounds(const NavGeometry& g, float* bmin, float* bmax) {
    // Starts inside out, so the first point sets both ends. Vertices count even when no triangle
    // uses them.
    bmin[0] = bmin[1] = bmin[2] = 1e30f;
    bmax[0] = bmax[1] = bmax[2] = -1e30f;
    auto grow = [&](Vec3 p) {
        rcVmin(bmin, &p.x);
        rcVmax(bmax, &p.x);
    };
    for (Vec3 p : g.vertices) grow(p);
    for (const NavGeometry::Box& box : g.boxes) {
        Vec3 c[8];
        Corners(box, c);
        for (Vec3 p : c) grow(p);
    }
}

// Fills the columns whose centre lies inside the box, from its lowest to its highest point; its top is
// walkable when the box stands upright.
void RasteriseBox(rcContext& ctx, const rcConfig& c, const NavGeometry::Box& box, rcHeightfield& hf) {
    Vec3 k[8];
    Corners(box, k);
    float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    for (Vec3 p : k) {
        rcVmin(lo, &p.x);
        rcVmax(hi, &p.x);
    }
    Quat inv = box.rotation.Inverse();
    // The box's own up axis is compared with the slope limit, so a box tipped onto its side or
    // upside down blocks the way but offers no ground.
    bool upright = (box.rotation * Vec3::Up()).y >= std::cos(c.walkableSlopeAngle * kDeg2Rad);
    unsigned char area = upright ? RC_WALKABLE_AREA : RC_NULL_AREA;
    // Heights are in cells above the bottom of the grid: with 0.1 cells, a box from 0 to 2.05
    // spans 0 to 21. Forcing smax to at least smin + 1 keeps a flat box one cell thick instead of
    // empty.
    int smin = std::clamp(static_cast<int>(std::floor((lo[1] - c.bmin[1]) / c.ch)), 0, RC_SPAN_MAX_HEIGHT - 1);
    int smax = std::clamp(static_cast<int>(std::ceil((hi[1] - c.bmin[1]) / c.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
    int x0 = std::max(0, static_cast<int>((lo[0] - c.bmin[0]) / c.cs));
    int x1 = std::min(c.width - 1, static_cast<int>((hi[0] - c.bmin[0]) / c.cs));
    int z0 = std::max(0, static_cast<int>((lo[2] - c.bmin[2]) / c.cs));
    int z1 = std::min(c.height - 1, static_cast<int>((hi[2] - c.bmin[2]) / c.cs));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            // Each column centre is turned into the box's own axes at the height of the box's
            // centre, so a box turned about the vertical fills just its footprint and not the
            // whole bounding rectangle.
            Vec3 centre{c.bmin[0] + (x + 0.5f) * c.cs, box.centre.y, c.bmin[2] + (z + 0.5f) * c.cs};
            Vec3 local = inv * (centre - box.centre);
            if (std::fabs(local.x) > box.halfExtents.x || std::fabs(local.z) > box.halfExtents.z) continue;
            rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin), static_cast<unsigned short>(smax), area,
                      c.walkableClimb);
        }
}

bool Rasterise(rcContext& ctx, const rcConfig& c, const NavGeometry& g, BuildScratch& b) {
    if (!rcCreateHeightfield(&ctx, *b.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
    if (!g.triangles.empty()) {
        // Taking the first vertex is valid because Build has already checked every triangle index
        // against the vertices, so triangles imply at least one vertex.
        const float* verts = &g.vertices[0].x;
        int nv = static_cast<int>(g.vertices.size()), nt = static_cast<int>(g.triangles.size() / 3);
        std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
        rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, verts, nv, g.triangles.data(), nt, areas.data());
        if (!rcRasterizeTriangles(&ctx, verts, nv, g.triangles.data(), areas.data(), nt, *b.solid, c.walkableClimb))
            return false;
    }
    for (const NavGeometry::Box& box : g.boxes) RasteriseBox(ctx, c, box, *b.solid);
    // The filters need all spans in place, since they compare neighbours and the space above. This
    // one can make low obstacles walkable again, so it comes before the two that only take
    // walkability away.
    rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *b.solid);
    rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *b.solid);
    rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *b.solid);
    return true;
}

bool BuildPolygons(rcContext& ctx, const rcConfig& c, BuildScratch& b) {
    if (!rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *b.solid, *b.compact)) return false;
    // Shrinks the walkable area by the agent's radius before regions are formed. Paths can then
    // treat the agent as a point and still keep its body off the walls.
    if (!rcErodeWalkableArea(&ctx, c.walkableRadius, *b.compact)) return false;
    // Monotone partitioning: a fraction of the watershed's cost, and the town's open ground needs no better.
    if (!rcBuildRegionsMonotone(&ctx, *b.compact, 0, c.minRegionArea, c.mergeRegionArea)) return false;
    if (!rcBuildContours(&ctx, *b.compact, c.maxSimplificationError, c.maxEdgeLen, *b.contours)) return false;
    if (!rcBuildPolyMesh(&ctx, *b.contours, c.maxVertsPerPoly, *b.poly)) return false;
    return rcBuildPolyMeshDetail(&ctx, *b.poly, *b.compact, c.detailSampleDist, c.detailSampleMaxError, *b.detail);
}

}  // namespace

struct NavMesh::Data {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    // The query refers to the mesh, so it goes first. Both free functions accept null, which lets
    // Build drop a half-finished Data.
    ~Data() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;

// query_ points into data_, so the two must be cleared together. buildMs_ keeps the time of the
// last successful build.
void NavMesh::Clear() {
    data_.reset();
    query_ = nullptr;
    polygons_ = 0;
}

bool NavMesh::Build(const NavGeometry& g, const NavMeshBuildSettings& settings) {
    auto t0 = std::chrono::steady_clock::now();
    // The old mesh goes before any check, so a failed build leaves no mesh rather than a stale
    // one.
    Clear();
    if ((g.vertices.empty() || g.triangles.size() < 3) && g.boxes.empty()) {
        Log::Warn("NavMesh: no geometry to build from");
        return false;
    }
    for (int i : g.triangles)
        if (i < 0 || static_cast<size_t>(i) >= g.vertices.size()) {
            Log::Warn("NavMesh: triangle index {} is outside the {} vertices", i, g.vertices.size());
            return false;
        }
    float bmin[3], bmax[3];
    Bounds(g, bmin, bmax);
    // One sum tests all six bounds: an infinite coordinate makes it infinite or NaN, and no grid
    // size could be derived from that.
    if (!std::isfinite(bmin[0] + bmin[1] + bmin[2] + bmax[0] + bmax[1] + bmax[2])) {
        Log::Warn("NavMesh: geometry is not finite");
        return false;
    }
    rcConfig cfg = MakeConfig(settings, bmin, bmax);
    rcContext ctx(false);
    BuildScratch b;
    if (!Rasterise(ctx, cfg, g, b) || !BuildPolygons(ctx, cfg, b) || b.poly->npolys == 0) {
        Log::Warn("NavMesh: nothing walkable in {} triangles and {} boxes", g.triangles.size() / 3, g.boxes.size());
        return false;
    }
    // Detour's filter selects polygons by flags, so walkability moves from the area to the flags,
    // which must be read before the area is overwritten. Area 0 everywhere gives all polygons the
    // same travel cost.
    for (int i = 0; i < b.poly->npolys; ++i) {
        b.poly->flags[i] = b.poly->areas[i] == RC_WALKABLE_AREA ? kWalkable : 0;
        b.poly->areas[i] = 0;
    }

    dtNavMeshCreateParams p{};
    p.verts = b.poly->verts;
    p.vertCount = b.poly->nverts;
    p.polys = b.poly->polys;
    p.polyAreas = b.poly->areas;
    p.polyFlags = b.poly->flags;
    p.polyCount = b.poly->npolys;
    p.nvp = b.poly->nvp;
    p.detailMeshes = b.detail->meshes;
    p.detailVerts = b.detail->verts;
    p.detailVertsCount = b.detail->nverts;
    p.detailTris = b.detail->tris;
    p.detailTriCount = b.detail->ntris;
    // These three are in world units, unlike the cell counts in cfg. The polygon vertices are
    // still grid coordinates, and Detour places them in the world with bmin, cs and ch.
    p.walkableHeight = settings.agentHeight;
    p.walkableRadius = settings.agentRadius;
    p.walkableClimb = settings.agentMaxClimb;
    rcVcopy(p.bmin, b.poly->bmin);
    rcVcopy(p.bmax, b.poly->bmax);
    p.cs = cfg.cs;
    p.ch = cfg.ch;
    p.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navSize = 0;
    if (!dtCreateNavMeshData(&p, &navData, &navSize)) {
        Log::Warn("NavMesh: Detour refused the {} polygons", b.poly->npolys);
        return false;
    }
    auto d = std::make_unique<Data>();
    d->mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands navData to the mesh once init succeeds. After a failure the buffer
    // still belongs to this function, hence the dtFree below.
    if (!d->mesh || dtStatusFailed(d->mesh->init(navData, navSize, DT_TILE_FREE_DATA))) {
        dtFree(navData);
        Log::Warn("NavMesh: could not set up the mesh");
        return false;
    }
    d->query = dtAllocNavMeshQuery();
    if (!d->query || dtStatusFailed(d->query->init(d->mesh, kMaxNodes))) {
        Log::Warn("NavMesh: could not set up the query");
        return false;
    }
    // Members are set only after every stage has succeeded, so built() implies a usable query.
    // Moving the unique_ptr does not move the Data, so query_ stays valid.
    query_ = d->query;
    data_ = std::move(d);
    polygons_ = b.poly->npolys;
    buildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    return true;
}

bool NavMesh::SamplePosition(Vec3 p, float maxDistance, Vec3& hit, int areaMask) const {
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (!query_ || !(maxDistance > 0) || !std::isfinite(p.SqrLength())) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask));
    float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&p.x, extents, &filter, &ref, nearest)) || !ref) return false;
    Vec3 found{nearest[0], nearest[1], nearest[2]};
    // Detour searches a box, whose corners lie up to 1.73 times maxDistance away; this trims the
    // result to a sphere. hit is left untouched on failure.
    if (Distance(found, p) > maxDistance) return false;
    hit = found;
    return true;
}

bool NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners, int areaMask) const {
    corners.clear();
    if (!query_ || !std::isfinite(from.SqrLength()) || !std::isfinite(to.SqrLength())) return false;
    dtQueryFilter filter;
    filter.setIncludeFlags(static_cast<unsigned short>(areaMask));
    // Either end may lie up to 2 units sideways and 4 units up or down from the mesh and is
    // snapped onto it.
    const float extents[3] = {2.f, 4.f, 2.f};
    dtPolyRef startRef = 0, endRef = 0;
    float start[3], end[3];
    query_->findNearestPoly(&from.x, extents, &filter, &startRef, start);
    query_->findNearestPoly(&to.x, extents, &filter, &endRef, end);
    // A reference of 0 means no polygon was found, and then start or end must not be used.
    if (!startRef || !endRef) return false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolys)) ||
        count == 0)
        return false;
    // A partial path ends short of the goal: the goal is on an island of its own.
    if (polys[count - 1] != endRef) return false;
    // findPath yields only a corridor of polygons; findStraightPath pulls it tight into corners,
    // three floats each, beginning with the snapped start.
    float straight[kMaxPathPolys * 3];
    int n = 0;
    if (dtStatusFailed(query_->findStraightPath(start, end, polys, count, straight, nullptr, nullptr, &n,
                                                kMaxPathPolys)))
        return false;
    for (int i = 0; i < n; ++i) corners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return !corners.empty();
}

}  // namespace ts
