#pragma once
// One loaded sponsor advert, as the local advert service hands it out: shown at most once on the sponsor
// card, then spent. Its events arrive later on the main loop, never inside the call that caused them.
#include <functional>
#include <memory>
#include <string>

namespace ts {

class ServiceQueue;

enum class eSponsorAdKind { Interstitial, Rewarded };

class SponsorAd : public std::enable_shared_from_this<SponsorAd> {
public:
    SponsorAd(eSponsorAdKind kind, std::string unit, float countdownSeconds, ServiceQueue& queue);

    std::function<void(double value, const std::string& currency)> OnPaid;
    std::function<void()> OnImpression;
    std::function<void()> OnClicked;
    std::function<void()> OnOpened;
    std::function<void()> OnClosed;
    std::function<void(const std::string& error)> OnFailedToOpen;

    eSponsorAdKind kind() const { return kind_; }
    const std::string& unit() const { return unit_; }
    // Loaded, not yet shown and not destroyed.
    bool CanShow() const { return !shown_ && !destroyed_; }
    // Puts the advert on the sponsor card. onEarned runs when a rewarded advert's countdown ends.
    void Show(std::function<void()> onEarned = {});
    // After this no event of the advert is delivered.
    void Destroy() { destroyed_ = true; }
    bool destroyed() const { return destroyed_; }
    std::string ResponseInfo() const;
    // The viewer tapped the sponsor's picture.
    void Clicked();

private:
    // Delivers an event on the next run of the queue, unless the advert is destroyed by then.
    void Deliver(std::function<void(SponsorAd&)> event);

    eSponsorAdKind kind_;
    std::string unit_;
    float countdownSeconds_;
    ServiceQueue& queue_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace ts
