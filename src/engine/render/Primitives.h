#pragma once
// Small procedural meshes: boxes, planes, and boxes that follow a bone each (for rigid skinning).
#include <memory>

#include "engine/render/Mesh.h"

namespace ts {

class Primitives {
public:
    // An axis-aligned box centred on the origin with flat normals and uvs per face.
    static std::shared_ptr<Mesh> Cube(Vec3 size = Vec3::One(), Color color = {});
    // A flat square in the xz plane facing +y.
    static std::shared_ptr<Mesh> Plane(float size = 1.f, Color color = {});
    // A UV sphere centred on the origin, faces pointing out; rings from pole to pole, segments around.
    static std::shared_ptr<Mesh> Sphere(float radius, int rings, int segments, Color color = {});
    // Appends a box to mesh, every vertex following bone.
    static void AppendBox(Mesh& mesh, Vec3 center, Vec3 size, Color color, uint8_t bone = 0);
};

}  // namespace ts
