#pragma once
// The local advert service: our own sponsor adverts, loaded and answered the way an advertising network
// answers, asynchronously and after a delay, with a failure mode so the retry paths run for real.
#include <functional>
#include <memory>
#include <string>

#include "kivo/SponsorAd.h"
#include "kivo/SponsorAdSettings.h"

namespace ts {

class ServiceQueue;

class SponsorAdService {
public:
    using LoadDone = std::function<void(std::shared_ptr<SponsorAd> ad, const std::string& error)>;

    SponsorAdService(SponsorAdSettings settings, ServiceQueue& queue);

    // done receives the service's status text once it is ready.
    void Initialize(std::function<void(const std::string& status)> done);
    // done receives a loaded advert, or none and the reason.
    void Load(eSponsorAdKind kind, const std::string& unit, LoadDone done);
    int loadsStarted() const { return loadsStarted_; }
    // Changing them changes the loads that start afterwards.
    SponsorAdSettings& settings() { return settings_; }

private:
    SponsorAdSettings settings_;
    ServiceQueue& queue_;
    int loadsStarted_ = 0;
};

}  // namespace ts
