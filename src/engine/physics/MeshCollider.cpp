/*
 * Builds a Bullet triangle shape from a mesh at a given scale and translates Bullet's triangle
 * numbers back to the mesh's own. The setters store a value and call ShapeChanged; the work is in
 * BuildShape, which makes new triangle data each time. Without triangle data the queries answer 0
 * and -1.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/CapsuleTriangleAlgorithm.h"
#include "engine/physics/TriangleMeshData.h"
#include "engine/render/Mesh.h"

namespace ts {

MeshCollider::MeshCollider() = default;
MeshCollider::MeshCollider(std::shared_ptr<const Mesh> mesh) : mesh_(std::move(mesh)) {}
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetSolidBehind(bool solid) {
    solidBehind_ = solid;
    ShapeChanged();
}

size_t MeshCollider::triangleCount() const { return data_ ? data_->triangleCount() : 0; }

int MeshCollider::SourceTriangle(int bulletIndex) const { return data_ ? data_->SourceTriangle(bulletIndex) : -1; }

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(Vec3 scale) {
    if (!mesh_) {
        Log::Warn("MeshCollider '{}': no mesh; no collision", name());
        data_.reset();
        return nullptr;
    }
    // The old shape still reads the old data until the caller replaces it.
    auto data = std::make_unique<TriangleMeshData>(*mesh_, scale, name());
    auto shape = data->BuildShape();
    if (shape) CapsuleTriangleAlgorithm::SetSolidBehind(*shape, solidBehind_);
    // After the swap, data holds the previous build, which retired_ keeps alive until the next
    // one; the build before that is freed here.
    data_.swap(data);
    retired_ = std::move(data);
    return shape;
}

}  // namespace ts
