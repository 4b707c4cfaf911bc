#pragma once
// The device's local date and time as 100-nanosecond ticks since 0001-01-01 00:00 (the count saves use).
#include <cstdint>
#include <functional>

namespace ts {

class Clock {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    // Ticks of 1970-01-01 00:00 in the same count.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    static int64_t NowLocalTicks();
    // Tests and tools pin the clock; an empty function returns to the real one.
    static void SetOverride(std::function<int64_t()> now) { override_ = std::move(now); }

private:
    static inline std::function<int64_t()> override_;
};

}  // namespace ts
