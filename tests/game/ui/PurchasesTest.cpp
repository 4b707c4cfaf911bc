/*
 * Buys everything the game sells through the same handlers the buttons call, and checks the money,
 * levels, saved values, achievements and button states that follow. A table describes each kind of
 * purchase, and one test runs all of them through the same set of cash amounts. The other tests
 * cover what the table cannot express, such as prices, unlocks, advert offers and a restart. Many
 * tests set coins or progress directly, so they refresh the dialogs before reading a button.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/Idle.h"
#include "game/core/Utils.h"
#include "game/ui/PurchaseFixture.h"

namespace ts::test {
namespace {

// The table's functions take this type as a parameter. They can call Dialog and Shop from outside
// because PurchaseFixture makes those public.
class PurchaseTable : public PurchaseFixture {};

// The first two must buy and the last two must not. A failure's trace prints the case as its
// number, 0 to 3 in this order.
enum class Funds { Plenty, Exact, Short, AtCap };

// One way of buying one thing. The functions are plain pointers that get the game or the fixture
// passed in, since the table outlives every scene the test builds. The index in item, press and
// level must be the same, or the test would price one thing and buy another.
struct Kind {
    const char* name;
    PurchaseItem item;
    // Brings the game to the state where the next purchase is at its cap; null when the kind has none.
    void (*toCap)(GameManager&);
    void (*press)(PurchaseTable&);
    // A number that a purchase must change and a refusal must not. For mountains it is how many
    // are unlocked, for a heal the team's health.
    int (*level)(GameManager&);
    // Null where no single saved number matches level, and that check is then left out.
    const char* savedKey;  // where the level is saved
};

// Falls back to -1, which no coin balance in these tests equals, so a missing value cannot pass
// for a saved one.
double SavedDouble(const char* key) {
    double v = -1;
    Serialise::LoadDouble(key, v, -1);
    return v;
}

int MountainsUnlocked(GameManager&) { return AchievementsController::GetUnlockedMountains(); }

// Upgrades and mountains appear twice, once from their building's dialog and once from the shop,
// since both ways must charge and save alike.
const Kind kKinds[] = {
    {"crew", {ePurchaseType::Crowd}, [](GameManager& g) { g.SetStartBods(100); },
     [](PurchaseTable& t) { t.Dialog<OfficeDlgController>(&UIController::HireExtraPeopleDlg).HirePersonPressed(); },
     [](GameManager& g) { return g.StartBods(); }, "StartBods"},
    {"offline level", {ePurchaseType::Offline}, nullptr,
     [](PurchaseTable& t) { t.Dialog<OfficeDlgController>(&UIController::HireExtraPeopleDlg).IncreaseOfflineCashPressed(); },
     [](GameManager& g) { return g.Income(); }, "Income"},
    {"upgrade", {ePurchaseType::Upgrade, 2}, nullptr,
     [](PurchaseTable& t) { t.Dialog<UpgradeDlgController>(&UIController::UpgradesDlg).BuyUpgradePressed(2); },
     [](GameManager&) { return GameManager::Progress().RewardLevels[2]; }, "RewardsLevel2"},
    {"enhancement", {ePurchaseType::Enhancement, 1}, nullptr,
     [](PurchaseTable& t) { t.Dialog<EnhancementsDlgController>(&UIController::EnhancementsDlg).BuyPressed(1); },
     [](GameManager&) { return GameManager::Progress().EnhacementLevels[1]; }, "EnhacementLevels1"},
    {"shop upgrade", {ePurchaseType::Upgrade, 0}, nullptr, [](PurchaseTable& t) { t.Shop().BuyUpgradePressed(0); },
     [](GameManager&) { return GameManager::Progress().RewardLevels[0]; }, "RewardsLevel0"},
    {"mountain", {ePurchaseType::Mountain, 3}, [](GameManager&) { GameManager::Progress().UnlockedMountains[3] = '1'; },
     [](PurchaseTable& t) { t.Dialog<MountainDlgController>(&UIController::MountainsDlg).BuyMountainPressed(3); },
     MountainsUnlocked, nullptr},
    {"shop mountain", {ePurchaseType::Mountain, 1}, [](GameManager&) { GameManager::Progress().UnlockedMountains[1] = '1'; },
     [](PurchaseTable& t) { t.Shop().BuyMountainPressed(1); }, MountainsUnlocked, nullptr},
    {"heal", {ePurchaseType::Repair}, [](GameManager&) { GameManager::Progress().TotalHealth = 100; },
     [](PurchaseTable& t) { t.Dialog<HospitalDlgController>(&UIController::HospitalDlg).RepairTeamPressed(); },
     [](GameManager&) { return static_cast<int>(GameManager::Progress().TotalHealth); }, nullptr},
    {"booster shot", {ePurchaseType::Booster}, [](GameManager&) { GameManager::Progress().BoosterShots = 3; },
     [](PurchaseTable& t) { t.Dialog<HospitalDlgController>(&UIController::HospitalDlg).BoosterPressed(); },
     [](GameManager&) { return GameManager::Progress().BoosterShots; }, "BoosterShots"},
};

TEST_F(PurchaseTable, EachKindWithPlentyExactlyEnoughTooLittleCashAndAtItsCap) {
    for (const Kind& kind : kKinds) {
        for (Funds funds : {Funds::Plenty, Funds::Exact, Funds::Short, Funds::AtCap}) {
            // Five of the nine kinds have a cap, which makes 9 * 3 + 5 = 32 cases.
            if (funds == Funds::AtCap && !kind.toCap) continue;
            SCOPED_TRACE(std::string(kind.name) + " funds " + std::to_string(static_cast<int>(funds)));
            // Each case starts from a new player's save.
            scene.reset();
            // The old scene is destroyed before the save is reset, so no object of the previous
            // case is alive to act on the new one.
            fresh->StartOver();
            MakeHudGame();
            // Leaves the heal something to do. It has to come before toCap, which sets the health
            // to 100 for that kind.
            GameManager::Progress().TotalHealth = 40;
            if (funds == Funds::AtCap) kind.toCap(*gm);
            // Read before the press, because buying can raise the next price.
            double cost = Purchases::Cost(*gm, kind.item);
            // For a cost of 1000 the cases hold 8000, 1000 and 990.
            double cash = funds == Funds::Plenty ? cost * 3 + 5000 : funds == Funds::Exact ? cost : cost * 0.99;
            // More than enough for any price here, so only the cap can be the reason for a
            // refusal.
            if (funds == Funds::AtCap) cash = 1e30;
            gm->SetCoins(cash);
            hud.ui->UpdateCoins();
            const int before = kind.level(*gm);
            const double spentBefore = GameManager::Progress().TotalSpentCoins;
            const auto achievementsBefore = GameManager::Progress().Achievements;

            kind.press(*this);

            bool bought = funds == Funds::Plenty || funds == Funds::Exact;
            EXPECT_EQ(kind.level(*gm) != before, bought);
            if (bought) {
                EXPECT_DOUBLE_EQ(gm->Coins(), cash - cost);
                EXPECT_DOUBLE_EQ(GameManager::Progress().TotalSpentCoins, spentBefore + cost);
                // The coins must be in the store right after the press, without a separate save.
                EXPECT_DOUBLE_EQ(SavedDouble("Coins"), gm->Coins());
                if (kind.savedKey) {
                    EXPECT_EQ(Serialise::LoadInt(kind.savedKey, -1), kind.level(*gm));
                }
                ExpectAchievementsCurrent();
            } else {
                EXPECT_DOUBLE_EQ(gm->Coins(), cash);
                EXPECT_DOUBLE_EQ(GameManager::Progress().TotalSpentCoins, spentBefore);
                EXPECT_EQ(GameManager::Progress().Achievements, achievementsBefore);
            }
            // The counter on the HUD shows what is left.
            EXPECT_EQ(hud.ui->CoinsText->text(), Utils::NumberToString(gm->Coins(), false));
        }
    }
}

TEST_F(PurchaseTable, PurchasesRaiseTheirAchievementsAndLastAcrossARestart) {
    gm->SetCoins(1e9);
    auto& office = Dialog<OfficeDlgController>(&UIController::HireExtraPeopleDlg);
    office.HirePersonPressed();
    Dialog<MountainDlgController>(&UIController::MountainsDlg).BuyMountainPressed(1);
    auto& upgrades = Dialog<UpgradeDlgController>(&UIController::UpgradesDlg);
    // Four purchases take the upgrade from level 1 to the 5 expected after the restart.
    for (int i = 0; i < 4; ++i) upgrades.BuyUpgradePressed(0);
    EXPECT_EQ(GameManager::Progress().Achievements[static_cast<size_t>(eAchievement::CrowdSize)], 3);
    EXPECT_EQ(GameManager::Progress().Achievements[static_cast<size_t>(eAchievement::MountainUnlocked)], 2);
    EXPECT_EQ(GameManager::Progress().Achievements[static_cast<size_t>(eAchievement::Upgrades)], 2);
    EXPECT_GT(GameManager::Progress().Achievements[static_cast<size_t>(eAchievement::SpentCash)], 1);
    // Buying a mountain also makes it the current one.
    EXPECT_EQ(GameManager::Progress().CurrentMountain, 1);
    const double cash = gm->Coins();

    // Everything below reads the restarted game through again or Progress(). The dialogs fetched
    // above belong to the old one.
    GameManager& again = Restart();
    EXPECT_EQ(again.StartBods(), 3);
    EXPECT_EQ(GameManager::Progress().RewardLevels[0], 5);
    // One character per mountain: the first is open from the start and the second was bought here.
    EXPECT_EQ(GameManager::Progress().UnlockedMountains.substr(0, 2), "11");
    EXPECT_EQ(GameManager::Progress().CurrentMountain, 1);
    EXPECT_DOUBLE_EQ(again.Coins(), cash);
    EXPECT_EQ(GameManager::Progress().Achievements[static_cast<size_t>(eAchievement::CrowdSize)], 3);
}

TEST_F(PurchaseTable, ButtonsSwitchOffWhenUnaffordableOrAtTheirCap) {
    auto& upgrades = Dialog<UpgradeDlgController>(&UIController::UpgradesDlg);
    auto& hospital = Dialog<HospitalDlgController>(&UIController::HospitalDlg);
    auto& office = Dialog<OfficeDlgController>(&UIController::HireExtraPeopleDlg);
    // Just enough for the first upgrade and too little for the sixth, which must then offer its
    // advert in place of the cash button.
    gm->SetCoins(Idle::GetUpgradeCosts(0));
    Purchases::RefreshAll();
    EXPECT_TRUE(upgrades.UpgradeItems[0].buy->interactable());
    EXPECT_FALSE(upgrades.UpgradeItems[5].buy->interactable());
    EXPECT_TRUE(upgrades.UpgradeItems[5].advert->interactable());
    // Full health: no heal at all; three shots: no more protection.
    GameManager::Progress().TotalHealth = 100;
    GameManager::Progress().BoosterShots = 3;
    // With this much cash, only full health or the third shot can switch the buttons off.
    gm->SetCoins(1e30);
    Purchases::RefreshAll();
    EXPECT_FALSE(hospital.RepairButton->interactable());
    EXPECT_FALSE(hospital.AdRepairButton->interactable());
    EXPECT_EQ(hospital.RwpairCost->text(), "Your team is at full strength");
    EXPECT_FALSE(hospital.BoosterButton->interactable());
    EXPECT_FALSE(hospital.AdBoosterButton->interactable());
    EXPECT_EQ(hospital.BooosterCost->text(), "You have maximum damage protection");
    // Exactly the hire price: the cash hire is on, the advert one off; at 100 neither.
    gm->SetCoins(Idle::GetCrowdMemberCost(3));
    // A new crew hires its third member next, hence the cost for 3.
    Purchases::RefreshAll();
    EXPECT_TRUE(office.HireButton->interactable());
    EXPECT_FALSE(office.AdHireButton->interactable());
    gm->SetStartBods(100);
    Purchases::RefreshAll();
    EXPECT_FALSE(office.HireButton->interactable());
    EXPECT_FALSE(office.AdHireButton->interactable());
    EXPECT_EQ(office.HireCost->text(), "Maximum crowd members reached");
}

TEST_F(PurchaseTable, AHealIsPricedBeforeItHeals) {
    GameManager::Progress().TotalHealth = 50;
    auto& hospital = Dialog<HospitalDlgController>(&UIController::HospitalDlg);
    EXPECT_EQ(hospital.HealthStatus->text(), "Team health rating is 95%");
    // Worked out before the press, while the health is still 50. The coins match it exactly, so a
    // price taken after healing would not leave 0.
    const double cost = 3 * Idle::GetCrowdMemberCost(gm->StartBods());
    EXPECT_DOUBLE_EQ(HospitalDlgController::GetRepairCost(), cost);
    gm->SetCoins(cost);
    hospital.RepairTeamPressed();
    EXPECT_EQ(GameManager::Progress().TotalHealth, 100);
    EXPECT_DOUBLE_EQ(gm->Coins(), 0);
    EXPECT_DOUBLE_EQ(GameManager::Progress().TotalSpentCoins, cost);
}

TEST_F(PurchaseTable, TheThirdShotCostsATwentiethMore) {
    GameManager::Progress().BoosterShots = 2;
    gm->SetCoins(1e9);
    auto& hospital = Dialog<HospitalDlgController>(&UIController::HospitalDlg);
    // The factor is the float 1.2f widened to double, about 1.20000005. A plain 1.2 differs by
    // more than EXPECT_DOUBLE_EQ allows.
    const double cost = Idle::GetCrowdMemberCost(gm->StartBods()) * static_cast<double>(1.2f);
    EXPECT_DOUBLE_EQ(HospitalDlgController::GetBoosterCost(), cost);
    hospital.BoosterPressed();
    EXPECT_DOUBLE_EQ(gm->Coins(), 1e9 - cost);
    // The event carries the number of shots held before the purchase, 2, and not the new total.
    EXPECT_TRUE(Sent("BoughtBooster2"));
    EXPECT_EQ(hospital.BooosterCost->text(), "You have maximum damage protection");
}

TEST_F(PurchaseTable, ShopEnhancementsUnlockAtUpgradeTen) {
    auto& shop = Shop();
    GameManager::Progress().RewardLevels[3] = 9;
    gm->SetCoins(1e9);
    shop.UpdateUI();
    EXPECT_EQ(shop.EnhancementButtons[3].price->text(), "Unlock at Broken Bones Level 10");
    EXPECT_FALSE(shop.EnhancementButtons[3].buy->interactable());
    // Pressed while locked and with plenty of cash, so only the lock can keep the level at 1.
    shop.BuyEnhancementPressed(3);
    EXPECT_EQ(GameManager::Progress().EnhacementLevels[3], 1);
    shop.BuyUpgradePressed(3);
    // The upgrade went from 9 to 10. The test does not call UpdateUI here, so the purchase itself
    // has to refresh the button.
    EXPECT_TRUE(shop.EnhancementButtons[3].buy->interactable());
    shop.BuyEnhancementPressed(3);
    EXPECT_EQ(GameManager::Progress().EnhacementLevels[3], 2);
}

TEST_F(PurchaseTable, TheShopOffersAnAdvertOnlyWithinItsLimits) {
    auto& shop = Shop();
    // Without coins no press can buy, which leaves the advert as the only thing the shop could
    // offer.
    gm->SetCoins(0);
    struct Case {
        const char* what;
        void (*setup)(GameManager&);
        void (*press)(ShopController&);
        bool offered;
    } cases[] = {
        {"crew of 24", [](GameManager& g) { g.SetStartBods(24); }, [](ShopController& s) { s.BuyCrowdMemberPressed(); }, true},
        {"crew of 25", [](GameManager& g) { g.SetStartBods(25); }, [](ShopController& s) { s.BuyCrowdMemberPressed(); }, false},
        {"crew of 100", [](GameManager& g) { g.SetStartBods(100); }, [](ShopController& s) { s.BuyCrowdMemberPressed(); }, false},
        {"mountain 9", [](GameManager&) {}, [](ShopController& s) { s.BuyMountainPressed(9); }, true},
        {"mountain 10", [](GameManager&) {}, [](ShopController& s) { s.BuyMountainPressed(10); }, false},
        {"upgrade", [](GameManager&) {}, [](ShopController& s) { s.BuyUpgradePressed(5); }, true},
        {"offline", [](GameManager&) {}, [](ShopController& s) { s.BuyOfflinePressed(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Closes the offer of the previous case, whose advert button could otherwise still be
        // showing. The game is not rebuilt between cases, so the crew of 100 stays for the later
        // ones.
        shop.ShowBuyItem(false);
        c.setup(*gm);
        c.press(shop);
        EXPECT_EQ(shop.BuyWithAd->activeSelf(), c.offered);
        EXPECT_DOUBLE_EQ(gm->Coins(), 0);
    }
}

}  // namespace
}  // namespace ts::test
