/*
 * Runs a single advert from its showing to its close, turning the card's callbacks into events on
 * the queue. Show either hands the card a set of callbacks or posts a failure, and both paths
 * report through Deliver.
 */
#include "kivo/SponsorAd.h"

#include <fmt/format.h>

#include "kivo/ServiceQueue.h"
#include "kivo/SponsorAdCard.h"

namespace ts {

SponsorAd::SponsorAd(eSponsorAdKind kind, std::string unit, float countdownSeconds, ServiceQueue& queue)
    : kind_(kind), unit_(std::move(unit)), countdownSeconds_(countdownSeconds), queue_(queue) {}

std::string SponsorAd::ResponseInfo() const {
    return fmt::format("sponsor card, unit \"{}\", {} s countdown", unit_, countdownSeconds_);
}

void SponsorAd::Deliver(std::function<void(SponsorAd&)> event) {
    // The captured shared_ptr keeps the advert alive until the event runs, so the advert must
    // already be owned by one. Destruction is checked at that point, which also silences events
    // posted earlier.
    queue_.Post(0, [self = shared_from_this(), event = std::move(event)] {
        if (!self->destroyed_) event(*self);
    });
}

void SponsorAd::Show(std::function<void()> onEarned) {
    if (!CanShow()) {
        Deliver([](SponsorAd& ad) {
            // The handler is copied before the call, so it may replace or clear its own field
            // while running.
            if (auto h = ad.OnFailedToOpen) h("the advert was already shown");
        });
        return;
    }
    SponsorAdCard* card = SponsorAdCard::Instance();
    if (!card || card->Showing()) {
        Deliver([busy = card != nullptr](SponsorAd& ad) {
            if (auto h = ad.OnFailedToOpen) h(busy ? "another advert is on the screen" : "there is no screen to show on");
        });
        return;
    }
    // Set only once the card is known to be free; an advert refused by a busy card can be shown
    // later.
    shown_ = true;
    SponsorAdCard::Events events;
    // The card's callbacks own the advert too, so it lives through the showing even if the caller
    // lets go of it.
    events.earned = [self = shared_from_this(), onEarned = std::move(onEarned)] {
        if (self->destroyed_) return;
        self->Deliver([onEarned](SponsorAd&) {
            if (onEarned) onEarned();
        });
    };
    events.closed = [self = shared_from_this()] {
        self->Deliver([](SponsorAd& ad) {
            if (auto h = ad.OnClosed) h();
        });
    };
    events.clicked = [self = shared_from_this()] { self->Clicked(); };
    card->Present(kind_ == eSponsorAdKind::Rewarded, countdownSeconds_, std::move(events));
    Deliver([](SponsorAd& ad) {
        if (auto h = ad.OnOpened) h();
        if (auto h = ad.OnImpression) h();
        // Our own sponsor pays nothing; the revenue report still comes, as it would from a network.
        if (auto h = ad.OnPaid) h(0.0, "USD");
    });
}

void SponsorAd::Clicked() {
    Deliver([](SponsorAd& ad) {
        if (auto h = ad.OnClicked) h();
    });
}

}  // namespace ts
