#pragma once
// The triangles of an engine mesh in the form Bullet's BVH shape reads, without the degenerate ones.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

class btTriangleIndexVertexArray;
class btBvhTriangleMeshShape;

namespace ts {

class Mesh;

class TriangleMeshData {
public:
    // Scales the vertices; name is only for the log.
    TriangleMeshData(const Mesh& mesh, Vec3 scale, const std::string& name);
    ~TriangleMeshData();
    TriangleMeshData(const TriangleMeshData&) = delete;
    TriangleMeshData& operator=(const TriangleMeshData&) = delete;

    size_t triangleCount() const { return indices_.size() / 3; }
    size_t skipped() const { return skipped_; }
    // The shape reading this data (which must outlive it); null when no triangle is usable.
    std::unique_ptr<btBvhTriangleMeshShape> BuildShape();
    // Index of a kept triangle in the source mesh.
    int SourceTriangle(int kept) const;

private:
    std::vector<float> vertices_;
    std::vector<int> indices_;
    std::vector<int> source_;
    size_t skipped_ = 0;
    std::unique_ptr<btTriangleIndexVertexArray> array_;
};

}  // namespace ts
