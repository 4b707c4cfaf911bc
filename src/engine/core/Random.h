#pragma once
#include <cstdint>

namespace ts {

// The one shared generator of the game (xoshiro128**). Seed it to replay a run.
class Random {
public:
    static void InitState(uint32_t seed);
    // Integer in [a, b); a when b <= a.
    static int Range(int a, int b);
    // Float in [a, b]; either bound may come out.
    static float Range(float a, float b);
    // Float in [0, 1].
    static float value();
    static uint32_t NextU32();

    struct State {
        uint32_t s[4];
    };
    static State GetState() { return state_; }
    static void SetState(State s) { state_ = s; }

private:
    static inline State state_{{0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x85A308D3u}};
};

}  // namespace ts
