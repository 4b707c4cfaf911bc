/*
 * Turns a mode word, passed in or read from the environment, into a full set of advert settings,
 * and keeps the one shared set that callers can change through the reference.
 */
#include "kivo/SponsorAdSettings.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace ts {

SponsorAdSettings& SponsorAdSettings::Current() {
    // The environment is read once, on the first call; changing the variable later has no effect.
    static SponsorAdSettings settings = FromEnvironment();
    return settings;
}

std::optional<SponsorAdSettings> SponsorAdSettings::FromMode(const std::string& mode) {
    SponsorAdSettings s;
    if (mode == "ok") return s;
    if (mode == "slow") {
        s.mode = eSponsorAdMode::Slow;
        s.loadSeconds = kSlowLoadSeconds;
        return s;
    }
    if (mode == "fail") {
        s.mode = eSponsorAdMode::Fail;
        return s;
    }
    return std::nullopt;
}

SponsorAdSettings SponsorAdSettings::FromEnvironment() {
    const char* v = std::getenv("TUMBLESTACK_ADS");
    if (!v || !*v) return {};
    // A word that is unknown falls through to the warning.
    if (auto s = FromMode(v)) return *s;
    Log::Warn("TUMBLESTACK_ADS=\"{}\" is not ok, slow or fail; adverts load normally", v);
    return {};
}

const char* SponsorAdSettings::ModeName(eSponsorAdMode mode) {
    switch (mode) {
        case eSponsorAdMode::Slow: return "slow";
        case eSponsorAdMode::Fail: return "fail";
        default: return "ok";
    }
}

}  // namespace ts
