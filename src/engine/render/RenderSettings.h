#pragma once
// Scene-wide lighting facts: the ambient colour and the fog.
#include "engine/core/Math.h"

namespace ts {

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
    static inline Color ambientLight{0.38f, 0.40f, 0.45f, 1};
    static inline bool fog = false;
    static inline FogMode fogMode = FogMode::Linear;
    static inline Color fogColor{0.5f, 0.55f, 0.6f, 1};
    static inline float fogStartDistance = 20.f;
    static inline float fogEndDistance = 150.f;
    static inline float fogDensity = 0.01f;
    // How far from the camera shadows are drawn; a shorter range gives sharper shadows.
    static inline float shadowDistance = 60.f;

    static void Reset() {
        ambientLight = {0.38f, 0.40f, 0.45f, 1};
        fog = false;
        fogMode = FogMode::Linear;
        fogColor = {0.5f, 0.55f, 0.6f, 1};
        fogStartDistance = 20.f;
        fogEndDistance = 150.f;
        fogDensity = 0.01f;
        shadowDistance = 60.f;
    }
};

}  // namespace ts
