#pragma once
// Keeps the scene's sound output in step with its frames (the silent output mixes as time passes).
#include "engine/core/SceneSystem.h"

namespace ts {

class Scene;

class AudioSystem : public SceneSystem {
public:
    static AudioSystem& Of(Scene& scene);
    void LateFrame() override;
};

}  // namespace ts
