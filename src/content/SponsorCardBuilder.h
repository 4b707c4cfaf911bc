#pragma once
// The sponsor advert's card in the HUD's look: the sponsor's picture, name and message, a countdown ring
// and a close button, over the whole screen.
namespace ts {

class Button;
class GameObject;
class Scene;
class SponsorAdCard;

struct SponsorCard {
    SponsorAdCard* card = nullptr;
    Button* close = nullptr;
    Button* picture = nullptr;
};

SponsorCard BuildSponsorCard(Scene& scene, GameObject& ui);

}  // namespace ts
