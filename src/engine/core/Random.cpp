/*
 * Expands a 32-bit seed into four words of static state, then draws integers and floats from it
 * through NextU32, so the same seed and the same calls give the same values.
 */
#include "engine/core/Random.h"

namespace ts {

namespace {
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint32_t SplitMix(uint64_t& z) {
    uint64_t r = (z += 0x9E3779B97F4A7C15ull);
    r = (r ^ (r >> 30)) * 0xBF58476D1CE4E5B9ull;
    r = (r ^ (r >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>((r ^ (r >> 31)) >> 16);
}
}  // namespace

void Random::InitState(uint32_t seed) {
    uint64_t z = seed;
    for (auto& s : state_.s) s = SplitMix(z);
    // NextU32 only shifts, rotates and XORs the state, so four zero words would stay zero for
    // good.
    if ((state_.s[0] | state_.s[1] | state_.s[2] | state_.s[3]) == 0) state_.s[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t* s = state_.s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Subtracted in 64 bits, as b - a can exceed an int: -2000000000 to 2000000000 gives
    // 4000000000.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Multiply-shift keeps the draw unbiased enough for game use and cheap.
    uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(a + static_cast<int64_t>(r));
}

float Random::value() {
    // 24 bits spread over [0, 1] inclusive of both ends.
    return static_cast<float>(NextU32() >> 8) / 16777215.f;
}

float Random::Range(float a, float b) {
    float t = value();
    float r = a + (b - a) * t;
    // Rounding in a + (b - a) can miss b, so the top draw returns b itself.
    if (t >= 1.f) r = b;
    return r;
}

}  // namespace ts
