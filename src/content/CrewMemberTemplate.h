#pragma once
// The crew's rag doll as an editor would have built it: eleven jointed bodies, a rigid-skinned body mesh
// painted per vertex, a face, a name tag, the idle animations, and a scoring collider on every part.
#include <array>

#include "engine/core/Math.h"
#include "game/core/ColliderPart.h"

namespace ts {

class GameObject;
class Scene;

struct CrewPartSpec {
    const char* name;
    int parent;           // index into the part table; -1 for the root (pelvis)
    Vec3 localPosition;   // joint pivot relative to the parent part
    ColliderPart part;
    float mass;
    int shape;            // 0 box, 1 sphere, 2 capsule along y
    Vec3 size;            // box size; x = radius for sphere and capsule, y = capsule height
    Vec3 center;          // collider centre in the part's frame
    int joint;            // 0 none, 1 cone-twist, 2 hinge about x
    Vec3 limits;          // cone-twist: swing1, swing2, twist; hinge: low, high
};

class CrewMemberTemplate {
public:
    static constexpr int kPartCount = 11;
    static constexpr float kHeight = 1.8f;
    static const std::array<CrewPartSpec, kPartCount>& Parts();
    // A member standing with its feet at the origin of its root, facing local -z; skin 0 is the only one.
    static GameObject& Create(Scene& scene, GameObject& parent, int skin);
};

inline GameObject& CreateCrewMember(Scene& scene, GameObject& parent, int skin) {
    return CrewMemberTemplate::Create(scene, parent, skin);
}

}  // namespace ts
