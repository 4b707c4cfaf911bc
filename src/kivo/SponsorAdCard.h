#pragma once
// The sponsor advert on the screen: a full-screen card with the sponsor's picture and message, a countdown
// and a close button. The game's clock stands still while it shows. A rewarded advert is earned when its
// countdown runs out; closing the card before that earns nothing. The content builds the card's look and
// sets the fields, as an editor would.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class Image;
class Label;

class SponsorAdCard : public Behaviour {
public:
    struct Events {
        std::function<void()> earned;   // a rewarded countdown ran out
        std::function<void()> closed;   // the card left the screen
        std::function<void()> clicked;  // the viewer tapped the sponsor's picture
    };
    struct Sponsor {
        std::string name;
        std::string message;
    };

    static SponsorAdCard* Instance() { return instance_.Get(); }

    Weak<Label> SponsorName;
    Weak<Label> Message;
    Weak<Label> CountdownText;
    Weak<Label> CloseHint;
    Weak<Image> CountdownRing;  // filled to the share of the countdown left
    std::vector<Sponsor> Sponsors;  // shown in turn

    // Shows the card; false when it is already showing.
    bool Present(bool rewarded, float seconds, Events events);
    bool Showing() const { return showing_; }
    bool Rewarded() const { return rewarded_; }
    float Remaining() const { return remaining_; }
    bool Earned() const { return earned_; }
    // The close button.
    void ClosePressed();
    // The sponsor's picture.
    void PicturePressed();

protected:
    void OnAttach() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void Finish();

    static inline Weak<SponsorAdCard> instance_;
    Events events_;
    bool showing_ = false;
    bool rewarded_ = false;
    bool earned_ = false;
    float remaining_ = 0;
    float total_ = 0;
    float pausedTimeScale_ = 1;
    size_t nextSponsor_ = 0;
};

}  // namespace ts
