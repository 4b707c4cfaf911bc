#pragma once
#include <cstdint>

namespace ts {

// Frame and physics timing of the running game. One game runs per process, so this is class-wide.
struct Time {
    static constexpr float kDefaultFixedDelta = 0.02f;
    static constexpr float kDefaultMaxDelta = 1.f / 3.f;

    static inline float deltaTime = 0;          // scaled; the fixed step inside FixedUpdate
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = kDefaultFixedDelta;
    static inline float maximumDeltaTime = kDefaultMaxDelta;  // a stalled frame runs at most this much
    static inline float timeScale = 1;          // 0 freezes play
    static inline double time = 0;              // scaled game time since start
    static inline double unscaledTime = 0;
    static inline double fixedTime = 0;
    static inline int64_t frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        fixedDeltaTime = kDefaultFixedDelta;
        maximumDeltaTime = kDefaultMaxDelta;
        timeScale = 1;
        time = unscaledTime = fixedTime = 0;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace ts
