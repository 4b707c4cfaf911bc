#pragma once
#include <cstdint>

namespace ts {

// The game's sounds, by their place in the audio manager's clips.
enum class eAudio : int32_t {
    Pop1 = 0, Pop2 = 1, BigBreak = 2, Bones1 = 3, Bones2 = 4, Splat1 = 5, Splat2 = 6, Splat3 = 7,
    Weeee = 8, Push = 9, Injury1 = 10, Injury2 = 11, Injury3 = 12, Injury4 = 13, Injury5 = 14,
    Click1 = 15, Click2 = 16, Lose = 17, CollectBonus = 18, Crowd = 19, Wind = 20,
};
inline constexpr int kAudioCount = 21;

}  // namespace ts
