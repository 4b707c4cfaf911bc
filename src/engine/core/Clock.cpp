/*
 * Turns the system clock into local ticks unless an override supplies the count.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace ts {

int64_t Clock::NowLocalTicks() {
    if (override_) return override_();
    using namespace std::chrono;
    auto now = system_clock::now();
    int64_t micros = duration_cast<microseconds>(now.time_since_epoch()).count();
    std::time_t secs = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    // A microsecond is 10 ticks; an offset of 3600 s adds 36,000,000,000.
    return kUnixEpochTicks + (micros + static_cast<int64_t>(local.tm_gmtoff) * 1'000'000) * 10;
}

}  // namespace ts
