/*
 * Runs the countdown of one advert at a time and freezes the game's clock around it. Present
 * stores the callbacks and stops time, Update counts down and reports the reward, and Finish
 * restores time and reports the close. Refresh redraws the texts and ring from the remaining
 * seconds, skipping widgets that are not set.
 */
#include "kivo/SponsorAdCard.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

namespace ts {

void SponsorAdCard::OnAttach() { instance_.Reset(this); }

void SponsorAdCard::OnDestroy() {
    // A card torn down mid-show must not leave the game frozen.
    if (showing_) Time::timeScale = pausedTimeScale_;
}

bool SponsorAdCard::Present(bool rewarded, float seconds, Events events) {
    if (showing_) return false;
    events_ = std::move(events);
    showing_ = true;
    rewarded_ = rewarded;
    earned_ = false;
    total_ = remaining_ = std::max(seconds, 0.f);
    // Saved before the clock is stopped, so a game running at half speed returns to half speed.
    pausedTimeScale_ = Time::timeScale;
    Time::timeScale = 0;
    if (!Sponsors.empty()) {
        // The counter carries over between showings: three sponsors appear as 0, 1, 2, 0.
        const Sponsor& s = Sponsors[nextSponsor_++ % Sponsors.size()];
        if (Label* l = SponsorName.Get()) l->SetText(s.name);
        if (Label* l = Message.Get()) l->SetText(s.message);
    }
    gameObject().SetActive(true);
    Refresh();
    return true;
}

void SponsorAdCard::Update() {
    // Stopping at zero also keeps the reward from being reported again on later frames.
    if (!showing_ || remaining_ <= 0) return;
    // Real seconds: the game's clock is stopped while the card shows.
    remaining_ -= Time::unscaledDeltaTime;
    if (remaining_ <= 0) {
        remaining_ = 0;
        if (rewarded_) {
            earned_ = true;
            // Called through a copy, because closing the card from the callback would clear
            // events_.
            if (auto earned = events_.earned) earned();
        }
    }
    Refresh();
}

void SponsorAdCard::Refresh() {
    bool done = remaining_ <= 0;
    // Rounded up, so 4.2 seconds reads 5 and the 1 stays until the time is over.
    if (Label* l = CountdownText.Get()) l->SetText(done ? "" : fmt::format("{}", static_cast<int>(std::ceil(remaining_))));
    // With 3 of 5 seconds left the ring is 0.6 full; a zero-length countdown gives an empty ring,
    // not a division by zero.
    if (Image* ring = CountdownRing.Get()) ring->SetFillAmount(total_ > 0 ? remaining_ / total_ : 0.f);
    if (Label* l = CloseHint.Get()) {
        if (!rewarded_)
            l->SetText(done ? "Thanks for watching!" : "A short word from our sponsor");
        else
            l->SetText(done ? "Reward earned! Close to collect" : "Watch to the end to earn your reward");
    }
}

void SponsorAdCard::ClosePressed() {
    if (!showing_) return;
    Finish();
}

void SponsorAdCard::PicturePressed() {
    if (showing_ && events_.clicked) events_.clicked();
}

void SponsorAdCard::Finish() {
    showing_ = false;
    Time::timeScale = pausedTimeScale_;
    gameObject().SetActive(false);
    // Moved out after the state is reset, so the closed callback may present the next advert
    // without its events being wiped.
    Events events = std::move(events_);
    events_ = {};
    if (events.closed) events.closed();
}

}  // namespace ts
