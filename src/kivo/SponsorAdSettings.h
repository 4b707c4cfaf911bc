#pragma once
// How the local sponsor advert service behaves: how long a load takes and whether loads succeed. Set from
// the command line (--ads ok|slow|fail) or the TUMBLESTACK_ADS setting in the environment.
#include <optional>
#include <string>

namespace ts {

enum class eSponsorAdMode { Ok, Slow, Fail };

struct SponsorAdSettings {
    static constexpr float kOkLoadSeconds = 1.f;
    static constexpr float kSlowLoadSeconds = 8.f;
    static constexpr float kInitSeconds = 0.5f;
    static constexpr float kCountdownSeconds = 5.f;

    eSponsorAdMode mode = eSponsorAdMode::Ok;
    float loadSeconds = kOkLoadSeconds;   // a load answers after this long
    float initSeconds = kInitSeconds;     // the service is ready after this long
    float countdownSeconds = kCountdownSeconds;

    // The settings of the running game.
    static SponsorAdSettings& Current();
    // "ok", "slow" or "fail"; anything else is empty.
    static std::optional<SponsorAdSettings> FromMode(const std::string& mode);
    // TUMBLESTACK_ADS when it names a mode, else the defaults; a wrong value is logged.
    static SponsorAdSettings FromEnvironment();
    static const char* ModeName(eSponsorAdMode mode);
};

}  // namespace ts
