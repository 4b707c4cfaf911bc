#pragma once
// The shop: five tabs selling crowd members, offline earnings, upgrades, enhancements and mountains, a
// statistics tab and an achievements tab. What cash cannot buy is offered for watching an advert; the shop
// also asks, once, for a review.
#include <array>
#include <vector>

#include "engine/core/Weak.h"
#include "game/ui/DialogController.h"
#include "game/ui/ItemRow.h"
#include "game/ui/Purchases.h"

namespace ts {

class Button;
class GameObject;
class GameManager;
class Label;

class ShopController : public DialogController {
public:
    enum class eTab { Crowd = 0, Upgrades = 1, Mountain = 2, Stats = 3, Achievements = 4, Max = 5 };
    static constexpr int kTabs = static_cast<int>(eTab::Max);
    static const std::array<const char*, kTabs> TabNames;
    static const std::array<const char*, 6> CashRewardTitles;
    static const std::array<const char*, 6> EnhancementTitles;
    // The crew size up to which a member cash cannot buy is offered for an advert; mountains likewise.
    static constexpr int kAdvertCrowdLimit = 24;
    static constexpr int kAdvertMountainLimit = 9;
    static constexpr int kEnhancementUnlockLevel = 10;
    static constexpr double kReviewAfterSeconds = 480;
    static constexpr int kReviewTries = 3;
    // Set once the player has played long enough in this session to be asked for a review.
    static inline bool ShowRating = false;

    Weak<Label> Cash, CrowdCount, StatsText;
    ItemRow AddCrowdMembers;
    ItemRow UppgradeIncome;
    std::array<ItemRow, 6> RewardLevelButtons;
    std::array<ItemRow, 6> EnhancementButtons;
    std::vector<ItemRow> MountainButtons;
    Weak<GameObject> BuyWithAd;
    Weak<Label> BuyWithAdText;
    Weak<GameObject> ReviewDialog;
    std::array<Weak<Button>, kTabs> TabButtons;
    std::array<Weak<GameObject>, kTabs> Panels;

    PurchaseItem LastPurchase;
    bool TriedRating = false;
    eTab OpenTab = eTab::Crowd;

    void TabPressed(int tab);
    void BuyCrowdMemberPressed();
    void BuyUpgradePressed(int which);
    void BuyEnhancementPressed(int which);
    void BuyMountainPressed(int which);
    void BuyOfflinePressed();
    void BuyLastItem();
    void ShowBuyItem(bool show);
    void ReviewPressed();
    void HideReviewDialogPressed();

    void UpdateUI() override;
    void UpdateCashUI();
    void UpdateUpgradesUI(int t);
    void UpdateEnhancementsUI(int t);
    void UpdateStats();
    static bool EnhancementUnlocked(int t);

protected:
    void Start() override;
    void OnEnable() override;

private:
    // Buys with cash when it can; otherwise offers the advert if offerAdvert.
    void BuyOrOffer(PurchaseItem item, bool offerAdvert);
    void OfferAdvert(PurchaseItem item);
    bool OffersCrowdAdvert(const GameManager& gm) const;
};

}  // namespace ts
