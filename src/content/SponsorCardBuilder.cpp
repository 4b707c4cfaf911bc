/*
 * Builds the sponsor advert as a tree of UI objects under the given parent and returns it hidden.
 * The widgets come first, then the SponsorAdCard component on the root is given references to the
 * labels and the countdown image, along with the list of sponsors. Last, presses on the close
 * button and the poster are routed to the card. The returned struct holds plain pointers to
 * components that live in the scene, so they must not outlive it.
 */
#include "content/SponsorCardBuilder.h"

#include "content/HudIcons.h"
#include "content/HudStyle.h"
#include "content/HudWidgets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "kivo/SponsorAdCard.h"

namespace ts {

namespace {

using W = HudWidgets;

// The town's own businesses pay for the adverts.
const std::vector<SponsorAdCard::Sponsor> kSponsors = {
    {"Splint & Sons Hospital", "Broken bones mended while you wait. Second bone half price!"},
    {"Bruiseworth Insurance", "Falling down a mountain? You're covered. Mostly."},
    {"Cliffside Crash Helmets", "Now with 12% more helmet."},
    {"Dr. Knock's Ice Packs", "Cold comfort for every bump, bruise and concussion."},
};

// The sponsor's poster: a plaster-white bone over a pile of cash on a warm panel.
Button& Poster(Scene& scene, GameObject& card) {
    // The button is added to the poster object itself, with the icons as its children, so the
    // picture as a whole acts as one control. The pieces are created from back to front: glow,
    // cash, then the bone over them.
    GameObject& poster = scene.Create("SponsorPicture", &card);
    W::Place(poster, {0.5f, 0.5f}, {0, 210}, {560, 420});
    W::Panel(poster, HudStyle::kPanelInner, true).SetStyle(HudStyle::PanelStyle());
    GameObject& glow = scene.Create("SponsorGlow", &poster);
    W::Place(glow, {0.5f, 0.5f}, {0, 5}, {340, 340});
    W::Panel(glow, HudStyle::kPrimary, false).SetStyle(HudStyle::RoundStyle(HudStyle::kPrimaryEdge));
    W::Icon(scene, poster, "SponsorCash", HudIcons::kCash, {0.5f, 0.5f}, {-100, -90}, 160).SetColor(HudStyle::kCash);
    W::Icon(scene, poster, "SponsorBone", HudIcons::kBrokenBone, {0.5f, 0.5f}, {0, 25}, 260).SetColor(HudStyle::kBone);
    W::Icon(scene, poster, "SponsorStar", HudIcons::kStar, {0.5f, 0.5f}, {140, 120}, 110).SetColor(HudStyle::kStar);
    return poster.Add<Button>();
}

}  // namespace

SponsorCard BuildSponsorCard(Scene& scene, GameObject& ui) {
    SponsorCard out;
    GameObject& root = scene.Create("SponsorAdCard", &ui);
    W::Stretch(root, {0, 0}, {1, 1});
    // Opaque: an advert owns the screen while it shows.
    Color backdrop = HudStyle::kPanel;
    // Changes a local copy, so the shared panel colour keeps its own alpha.
    backdrop.a = 1;
    W::Panel(root, backdrop, true);

    GameObject& tag = scene.Create("SponsoredTag", &root);
    // One centred column that fits a landscape screen's 1080 units of height as well as a portrait one.
    W::Place(tag, {0.5f, 0.5f}, {0, 470}, {360, 70});
    W::Panel(tag, HudStyle::kChip, false).SetStyle(HudStyle::PillStyle());
    W::TextChild(scene, tag, "SponsoredText", "SPONSORED", HudStyle::kFontSmall, TextAnchor::MiddleCenter,
                 HudStyle::kTextDim);

    out.picture = &Poster(scene, root);

    GameObject& name = scene.Create("SponsorName", &root);
    W::Place(name, {0.5f, 0.5f}, {0, -60}, {980, 100});
    // Starts empty, like the message, seconds and hint labels; the card receives all four below.
    Label& nameLabel = W::Text(name, "", HudStyle::kFontTitle, TextAnchor::MiddleCenter, HudStyle::kPrimary);
    GameObject& message = scene.Create("SponsorMessage", &root);
    W::Place(message, {0.5f, 0.5f}, {0, -175}, {900, 120});
    Label& messageLabel = W::Text(message, "", HudStyle::kFontBody, TextAnchor::MiddleCenter, HudStyle::kText);

    GameObject& ring = scene.Create("SponsorCountdown", &root);
    W::Place(ring, {0.5f, 0.5f}, {0, -330}, {150, 150});
    W::Panel(ring, HudStyle::kPanelInner, false).SetStyle(HudStyle::RoundStyle(HudStyle::kNeutralEdge));
    GameObject& fill = scene.Create("SponsorCountdownFill", &ring);
    W::Stretch(fill, {0, 0}, {1, 1}, 12);
    Image& fillImage = W::Panel(fill, HudStyle::kAdvert, false);
    fillImage.SetStyle(HudStyle::RoundStyle(HudStyle::kAdvertEdge));
    // A radial fill draws only a slice of the disc, in proportion to the fill amount, which lets
    // one image serve as the countdown ring.
    fillImage.SetType(Image::Type::Filled);
    fillImage.SetFillMethod(Image::FillMethod::Radial360);
    fillImage.SetFillOrigin(2);
    Label& seconds = W::TextChild(scene, ring, "SponsorSeconds", "", HudStyle::kFontTitle, TextAnchor::MiddleCenter,
                                  HudStyle::kText);

    GameObject& hint = scene.Create("SponsorHint", &root);
    W::Place(hint, {0.5f, 0.5f}, {0, -460}, {900, 80});
    Label& hintLabel = W::Text(hint, "", HudStyle::kFontSmall, TextAnchor::MiddleCenter, HudStyle::kTextDim);

    // Anchored to the top right corner and moved in by the margin plus half the button's size, so
    // its edges stay a full margin from the screen's. A margin of 40 and a size of 100 would put
    // the centre 90 in.
    out.close = &W::IconButton(scene, root, "SponsorClose", HudIcons::kClose, {1, 1},
                               {-HudStyle::kMargin - HudStyle::kTouch / 2, -HudStyle::kMargin - HudStyle::kTouch / 2},
                               HudStyle::kTouch, HudStyle::kNeutral, HudStyle::kNeutralEdge);

    SponsorAdCard& card = root.Add<SponsorAdCard>();
    card.SponsorName.Reset(&nameLabel);
    card.Message.Reset(&messageLabel);
    card.CountdownText.Reset(&seconds);
    card.CountdownRing.Reset(&fillImage);
    card.CloseHint.Reset(&hintLabel);
    card.Sponsors = kSponsors;
    // The listeners hold a weak handle and test it on each press, so a press after the card is
    // gone does nothing instead of reaching a dead object.
    Weak<SponsorAdCard> weak(&card);
    out.close->onClick.AddListener([weak] {
        if (weak) weak->ClosePressed();
    });
    out.picture->onClick.AddListener([weak] {
        if (weak) weak->PicturePressed();
    });
    out.card = &card;
    // Hidden only once everything is wired; the root must be made active for the advert to show.
    root.SetActive(false);
    return out;
}

}  // namespace ts
