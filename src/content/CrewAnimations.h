#pragma once
// The idle animations a crew member plays while it waits on the platform: "Idle", "Wave", "Cheer1" and
// "Cheer2", as key poses of the ten bones below the pelvis (in the crew template's part order).
#include <memory>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace ts {

class CrewAnimations {
public:
    // Shared by every member; "Idle" first, so it is the default clip.
    static const std::vector<std::shared_ptr<const AnimationClip>>& Clips();
};

}  // namespace ts
