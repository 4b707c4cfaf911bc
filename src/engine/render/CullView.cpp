/*
 * Builds a camera's clip volume and eye, then uses them to hide a skinned renderer or choose its
 * full or coarse mesh.
 */
#include "engine/render/CullView.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace ts {

CullView CullView::Of(const Camera& camera, float aspect) {
    CullView v;
    v.frustum = Frustum::FromMatrix(camera.projectionMatrix(aspect) * camera.worldToCameraMatrix());
    v.eye = camera.transform().position();
    return v;
}

CullView::Detail CullView::Pick(const SkinnedMeshRenderer& r, const Bounds& world) const {
    if (!Sees(world)) return Detail::Hidden;
    // Squared lengths avoid a root; at exactly lod->distance the full mesh stays, and a coarse
    // mesh without vertices is not chosen.
    bool coarse = r.lod && r.lod->mesh && !r.lod->mesh->vertices.empty() &&
                  (shadows || (world.Center() - eye).SqrLength() > r.lod->distance * r.lod->distance);
    return coarse ? Detail::Coarse : Detail::Full;
}

}  // namespace ts
