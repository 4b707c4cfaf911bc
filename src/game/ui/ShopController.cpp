/*
 * Runs the shop: it fills the rows with titles, prices and a pressable state, and turns their
 * presses into purchases. A press on something for sale goes through BuyOrOffer, which buys with
 * cash or, where allowed, opens the advert dialog; that path remembers the item in LastPurchase
 * until BuyLastItem has it granted. UpdateUI decides which rows can be pressed by the same limits
 * the press handlers use, so the two have to change together. The review prompt is separate and is
 * driven by OnEnable and the two review handlers.
 */
#include "game/ui/ShopController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/AudioManager.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"
#include "game/core/Idle.h"
#include "game/core/Utils.h"
#include "game/mountain/MountainData.h"
#include "game/ui/Analytics.h"
#include "game/ui/BuildingDialogs.h"
#include "game/ui/StatsDlgController.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {
std::string Money(double v) { return Utils::NumberToString(v, false); }
constexpr Color kTabOpen{0, 0.7647059f, 1, 1};
// The closed tabs keep the neutral colour of the HUD's buttons, under which white captions read.
constexpr Color kTabClosed{0.30f, 0.36f, 0.48f, 1.f};
}  // namespace

// In the order of eTab, since TabPressed uses the tab number as the index.
const std::array<const char*, ShopController::kTabs> ShopController::TabNames{"Crowd", "Upgrades", "Mountains", "Stats",
                                                                              "Achievements"};
const std::array<const char*, 6> ShopController::CashRewardTitles = UpgradeDlgController::CashRewardTitles;
const std::array<const char*, 6> ShopController::EnhancementTitles = EnhancementsDlgController::EnhancementTitles;

// Going through TabPressed brings the panels and tab colours in line with OpenTab. It also plays
// the click and sends the tab's event, just as a real press does.
void ShopController::Start() {
    TabPressed(static_cast<int>(OpenTab));
    UpdateUI();
}

void ShopController::OnEnable() {
    GameManager* gm = CurrentGame();
    // ShowRating is static and outlives this controller, while TriedRating belongs to one instance
    // and keeps it from asking twice. The session has to exceed 480 seconds, and a ReviewTryCount
    // of 4 or more ends the asking.
    if (gm && GameManager::Progress().SessionSeconds > kReviewAfterSeconds && GameManager::Progress().ReviewTryCount <= kReviewTries) ShowRating = true;
    if (gm && !TriedRating && ShowRating && GameManager::Progress().ReviewTryCount <= kReviewTries) {
        Analytics::Send("ShownReview");
        if (GameObject* d = ReviewDialog.Get()) d->SetActive(true);
        TriedRating = true;
    }
    UpdateUI();
}

void ShopController::TabPressed(int tab) {
    // Rejecting a bad number first keeps the array accesses and the cast to eTab below in range.
    if (tab < 0 || tab >= kTabs) return;
    for (int i = 0; i < kTabs; ++i) {
        if (GameObject* p = Panels[static_cast<size_t>(i)].Get()) p->SetActive(i == tab);
        if (Button* b = TabButtons[static_cast<size_t>(i)].Get())
            if (Image* img = b->gameObject().Get<Image>()) img->SetColor(i == tab ? kTabOpen : kTabClosed);
    }
    OpenTab = static_cast<eTab>(tab);
    if (OpenTab == eTab::Stats) UpdateStats();
    AudioManager::PlayClick(eAudio::Click1);
    Analytics::Send(std::string("Customise ") + TabNames[static_cast<size_t>(tab)]);
}

// An enhancement opens once the cash reward of the same kind reaches level 10. A kind outside 0 to
// 5 counts as locked, and BuyEnhancementPressed relies on that as its range check.
bool ShopController::EnhancementUnlocked(int t) {
    return t >= 0 && t < 6 && GameManager::Progress().RewardLevels[static_cast<size_t>(t)] >= kEnhancementUnlockLevel;
}

// Inclusive: a crew of 24 still gets the offer, a crew of 25 has to pay cash.
bool ShopController::OffersCrowdAdvert(const GameManager& gm) const { return gm.StartBods() <= kAdvertCrowdLimit; }

void ShopController::UpdateUI() {
    GameManager* gm = CurrentGame();
    if (!gm) return;
    UpdateCashUI();
    SetText(CrowdCount, "You have " + std::to_string(gm->StartBods()) + " crowd members");
    bool full = Purchases::AtCap(*gm, {ePurchaseType::Crowd});
    bool hire = Purchases::CanAfford(*gm, {ePurchaseType::Crowd});
    // The row stays pressable without the cash while an advert can pay for the member. With 24
    // members and no money it can be pressed, with 25 it cannot, and at the cap it never can.
    AddCrowdMembers.Show(full ? "Max crowd members" : "Buy crowd member for $" + Money(Purchases::Cost(*gm, {ePurchaseType::Crowd})),
                         "", !full && (hire || OffersCrowdAdvert(*gm)), false);
    // Pressable whatever the cash, because BuyOfflinePressed allows the advert as a fallback. The
    // upgrade rows work the same way.
    UppgradeIncome.Show("Offline Income Level " + std::to_string(gm->Income()),
                        "Buy level for $" + Money(Purchases::Cost(*gm, {ePurchaseType::Offline})), true, false);
    for (int i = 0; i < static_cast<int>(MountainButtons.size()) && i < MountainData::kCount; ++i) {
        bool locked = !gm->IsMountainUnlocked(i);
        // An unlocked mountain is pressable because a press chooses it. A locked one needs either
        // an index up to 9, which an advert can pay for, or enough cash.
        bool pressable = !locked || i <= kAdvertMountainLimit || Purchases::CanAfford(*gm, {ePurchaseType::Mountain, i});
        MountainButtons[static_cast<size_t>(i)].Show(MountainData::MountainNames()[static_cast<size_t>(i)],
                                                     MountainDlgController::StateText(i), pressable, false);
    }
    for (int t = 0; t < 6; ++t) {
        UpdateUpgradesUI(t);
        UpdateEnhancementsUI(t);
    }
    UpdateStats();
}

void ShopController::UpdateCashUI() {
    if (GameManager* gm = CurrentGame()) SetText(Cash, "You have $" + Money(gm->Coins()) + " cash");
}

void ShopController::UpdateUpgradesUI(int t) {
    if (t < 0 || t >= 6) return;
    RewardLevelButtons[static_cast<size_t>(t)].Show(
        CashRewardTitles[static_cast<size_t>(t)] + std::to_string(GameManager::Progress().RewardLevels[static_cast<size_t>(t)]),
        "Buy for $" + Money(Idle::GetUpgradeCosts(t)), true, false);
}

void ShopController::UpdateEnhancementsUI(int t) {
    if (t < 0 || t >= 6) return;
    bool unlocked = EnhancementUnlocked(t);
    // The 10 in this text is written out by hand and has to follow kEnhancementUnlockLevel. A
    // locked row shows the requirement in place of a price and cannot be pressed.
    std::string price = unlocked ? "Buy for $" + Money(Idle::GetEnhancementCosts(t))
                                 : std::string("Unlock at ") + CashRewardTitles[static_cast<size_t>(t)] + "10";
    EnhancementButtons[static_cast<size_t>(t)].Show(
        EnhancementTitles[static_cast<size_t>(t)] + std::to_string(GameManager::Progress().EnhacementLevels[static_cast<size_t>(t)]),
        price, unlocked, false);
}

void ShopController::UpdateStats() {
    SetText(StatsText, StatsDlgController::JoinLines(StatsDlgController::Lines("#FF0C00")));
}

void ShopController::BuyOrOffer(PurchaseItem item, bool offerAdvert) {
    GameManager* gm = CurrentGame();
    if (!gm) return;
    // Cash comes first, so the advert is offered only when the money is short. At the cap no
    // advert is offered, as there would be nothing to grant.
    if (Purchases::CanAfford(*gm, item))
        Purchases::Buy(item, false);
    else if (offerAdvert && !Purchases::AtCap(*gm, item))
        OfferAdvert(item);
}

void ShopController::OfferAdvert(PurchaseItem item) {
    // BuyLastItem has no argument and grants whatever is stored here, so this has to be set before
    // the dialog appears.
    LastPurchase = item;
    std::string what = Purchases::TypeName(item.type);
    SetText(BuyWithAdText, "Not enough cash. Watch an advert to get this " + what + " for free?");
    ShowBuyItem(true);
}

void ShopController::BuyCrowdMemberPressed() {
    Analytics::Send("BuyCrowd");
    GameManager* gm = CurrentGame();
    if (gm) BuyOrOffer({ePurchaseType::Crowd}, OffersCrowdAdvert(*gm));
}

void ShopController::BuyUpgradePressed(int which) {
    Analytics::Send("BuyUpgrade" + std::to_string(which));
    BuyOrOffer({ePurchaseType::Upgrade, which}, true);
}

void ShopController::BuyEnhancementPressed(int which) {
    Analytics::Send("BuyEnhancement" + std::to_string(which));
    // The event above is sent even for a locked enhancement; only the purchase stops here.
    if (!EnhancementUnlocked(which)) return;
    BuyOrOffer({ePurchaseType::Enhancement, which}, true);
}

void ShopController::BuyMountainPressed(int which) {
    Analytics::Send("BuyMountain" + std::to_string(which));
    GameManager* gm = CurrentGame();
    if (!gm || !MountainData::IsValidIndex(which)) return;
    // The same button has two uses: an unlocked mountain is selected at no cost, a locked one is
    // put up for sale.
    if (gm->IsMountainUnlocked(which))
        Purchases::ChooseMountain(which);
    else
        BuyOrOffer({ePurchaseType::Mountain, which}, which <= kAdvertMountainLimit);
}

void ShopController::BuyOfflinePressed() {
    Analytics::Send("BuyOffline");
    BuyOrOffer({ePurchaseType::Offline}, true);
}

void ShopController::ShowBuyItem(bool show) {
    if (GameObject* d = BuyWithAd.Get()) d->SetActive(show);
    // Only closing makes a sound here. Opening is silent, because it follows from a press on a
    // shop row.
    if (!show) AudioManager::PlayClick(eAudio::Click2);
}

void ShopController::BuyLastItem() {
    AudioManager::PlayClick(eAudio::Click1);
    Analytics::Send("BuyItem");
    ShowBuyItem(false);
    // The grant does not wait for the shop: it is made and saved even if the shop is closed meanwhile.
    Purchases::BuyWithAdvert(LastPurchase);
}

void ShopController::ReviewPressed() {
    GameManager* gm = CurrentGame();
    if (UIController* hud = CurrentHud()) hud->OpenWebAddress(hud->ReviewAddress);
    AudioManager::PlayClick(eAudio::Click1);
    if (GameObject* d = ReviewDialog.Get()) d->SetActive(false);
    if (gm) {
        // One past the last value OnEnable accepts, so the prompt does not come back. Saving
        // straight away keeps that true after a restart.
        GameManager::Progress().ReviewTryCount = kReviewTries + 1;
        gm->SaveGame();
    }
    Analytics::Send("Reviewed");
}

void ShopController::HideReviewDialogPressed() {
    GameManager* gm = CurrentGame();
    if (GameObject* d = ReviewDialog.Get()) d->SetActive(false);
    AudioManager::PlayClick(eAudio::Click2);
    if (gm) {
        // Each dismissal uses up one try and the count stops at 4, the value that ReviewPressed
        // sets at once. From a count of 0, the prompt can be dismissed four times before it stays
        // away.
        if (GameManager::Progress().ReviewTryCount < kReviewTries + 1) GameManager::Progress().ReviewTryCount += 1;
        gm->SaveGame();
    }
    Analytics::Send("NotReviewed");
}

}  // namespace ts
