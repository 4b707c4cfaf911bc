/*
 * Imitates an advert network's start-up and loading by posting the results to the queue after the
 * delays in the settings. Every load succeeds unless the mode is set to fail.
 */
#include "kivo/SponsorAdService.h"

#include <fmt/format.h>

#include "kivo/ServiceQueue.h"

namespace ts {

SponsorAdService::SponsorAdService(SponsorAdSettings settings, ServiceQueue& queue)
    : settings_(settings), queue_(queue) {}

void SponsorAdService::Initialize(std::function<void(const std::string& status)> done) {
    std::string status = fmt::format("sponsor adverts ready (mode {}, loads take {} s)",
                                     SponsorAdSettings::ModeName(settings_.mode), settings_.loadSeconds);
    queue_.Post(settings_.initSeconds, [done = std::move(done), status] {
        if (done) done(status);
    });
}

void SponsorAdService::Load(eSponsorAdKind kind, const std::string& unit, LoadDone done) {
    // Counts attempts, so loads that end in an error are included.
    ++loadsStarted_;
    std::shared_ptr<SponsorAd> ad;
    std::string error;
    if (settings_.mode == eSponsorAdMode::Fail)
        error = "no fill: the sponsor has no advert to show (adverts set to fail)";
    else
        ad = std::make_shared<SponsorAd>(kind, unit, settings_.countdownSeconds, queue_);
    // The outcome is settled before the wait; done then gets either an advert with an empty error,
    // or a null advert with the reason.
    queue_.Post(settings_.loadSeconds, [done = std::move(done), ad, error] {
        if (done) done(ad, error);
    });
}

}  // namespace ts
