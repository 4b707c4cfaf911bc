/*
 * Checks what a rewarded advert gives, from the press that asks for it to the saved result. A
 * press puts an answer callback into pendingAdverts, and FinishAdvert or a direct call then
 * answers whether the advert was watched. A watched one must grant its item without charging coins
 * and save it; a failed one must grant nothing and show the error. Later tests cover answers that
 * repeat, arrive after the shop has closed, or arrive for two requests made together.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/CurrentGame.h"
#include "game/core/Idle.h"
#include "game/ui/PurchaseFixture.h"

namespace ts::test {
namespace {

class AdvertGrant : public PurchaseFixture {};

// A missing key reads as -1, which no amount expected here equals, so a value that was never saved
// fails the comparison.
double SavedDouble(const char* key) {
    double v = -1;
    Serialise::LoadDouble(key, v, -1);
    return v;
}

// One way to win something by advert. The members are plain function pointers, so the lambdas in
// the table cannot capture and get the fixture or the manager as an argument.
struct Offer {
    const char* name;
    void (*start)(AdvertGrant&);  // the press that asks for the advert
    int (*level)(GameManager&);
    const char* event;  // the analytics event naming what was granted
};

const Offer kOffers[] = {
    {"hud crew", [](AdvertGrant& t) { t.Ui().BuyExtraCrowdPressed(); }, [](GameManager& g) { return g.StartBods(); },
     "RewardedByAd Crowd"},
    {"hud offline", [](AdvertGrant& t) { t.Ui().BuyExtraIncomePressed(); }, [](GameManager& g) { return g.Income(); },
     "RewardedByAd Offline"},
    {"office crew", [](AdvertGrant& t) { t.Dialog<OfficeDlgController>(&UIController::HireExtraPeopleDlg).AdHirePersonPressed(); },
     [](GameManager& g) { return g.StartBods(); }, "RewardedByAd Crowd"},
    {"upgrade", [](AdvertGrant& t) { t.Dialog<UpgradeDlgController>(&UIController::UpgradesDlg).AdBuyUpgradePressed(4); },
     [](GameManager&) { return GameManager::Progress().RewardLevels[4]; }, "RewardedByAd Upgrade"},
    {"enhancement", [](AdvertGrant& t) { t.Dialog<EnhancementsDlgController>(&UIController::EnhancementsDlg).AdBuyPressed(0); },
     [](GameManager&) { return GameManager::Progress().EnhacementLevels[0]; }, "RewardedByAd Enhancement"},
    {"heal", [](AdvertGrant& t) { t.Dialog<HospitalDlgController>(&UIController::HospitalDlg).AdRepairTeamPressed(); },
     [](GameManager&) { return static_cast<int>(GameManager::Progress().TotalHealth); }, "RewardedByAd Repair"},
    {"shot", [](AdvertGrant& t) { t.Dialog<HospitalDlgController>(&UIController::HospitalDlg).AdBoosterPressed(); },
     [](GameManager&) { return GameManager::Progress().BoosterShots; }, "RewardedByAd Booster"},
    {"shop mountain", [](AdvertGrant& t) {
         ShopController& shop = t.Shop();
         // Looks for the first mountain still locked, because the watched round unlocks one and
         // the next round needs another.
         int locked = 1;
         while (CurrentGame()->IsMountainUnlocked(locked)) ++locked;
         shop.BuyMountainPressed(locked);
         // With only 5 coins the purchase is not made directly; this second press is the one that
         // asks for the advert.
         shop.BuyLastItem();
     },
     [](GameManager&) { return AchievementsController::GetUnlockedMountains(); }, "RewardedByAd Mountain"},
};

TEST_F(AdvertGrant, AWatchedAdvertGrantsFreeAndSavesAFailedOneNothing) {
    for (const Offer& o : kOffers) {
        // The watched round runs first and its grant stays in place, so each round compares with a
        // level read just before its own press.
        for (bool watched : {true, false}) {
            SCOPED_TRACE(std::string(o.name) + (watched ? " watched" : " not watched"));
            // Leaves room for the heal and booster offers to change something: shots stop at
            // three, so a full count would hide a grant.
            GameManager::Progress().TotalHealth = 30;
            GameManager::Progress().BoosterShots = 0;
            gm->SetCoins(5);
            // Clears the message left by the previous offer's failed round, which would otherwise
            // look like an error in this one.
            hud.ui->ShowAdError(false);
            events.clear();
            const int before = o.level(*gm);
            o.start(*this);
            ASSERT_EQ(pendingAdverts.size(), 1u);
            FinishAdvert(watched);
            EXPECT_EQ(o.level(*gm) != before, watched);
            // An advert's grant costs nothing, and its event names what it granted.
            EXPECT_DOUBLE_EQ(gm->Coins(), 5);
            EXPECT_DOUBLE_EQ(SavedDouble("Coins"), 5);
            // Expected in both rounds, so the event goes out even when the advert was not watched
            // and nothing was granted.
            EXPECT_TRUE(Sent(o.event));
            // The player is told when the advert did not play through.
            EXPECT_EQ(hud.ui->AdError->activeSelf(), !watched);
            if (watched) {
                // The values are compared whichever offer was taken, so the save must agree with
                // the live state in all these fields, not just in the one that was granted.
                EXPECT_EQ(Serialise::LoadInt("StartBods", -1), gm->StartBods());
                EXPECT_EQ(Serialise::LoadInt("BoosterShots", -1), GameManager::Progress().BoosterShots);
                EXPECT_DOUBLE_EQ(SavedDouble("TotalHealth"), GameManager::Progress().TotalHealth);
                EXPECT_EQ(Serialise::LoadInt("RewardsLevel4", -1), GameManager::Progress().RewardLevels[4]);
                ExpectAchievementsCurrent();
            }
        }
    }
}

TEST_F(AdvertGrant, OnlyTheWatchedOfTwoAdvertsGrants) {
    auto& office = Dialog<OfficeDlgController>(&UIController::HireExtraPeopleDlg);
    office.AdHirePersonPressed();
    FinishAdvert(true);
    office.AdHirePersonPressed();
    FinishAdvert(false);
    // The crew starts at 2, so exactly one of the two adverts has added a member.
    EXPECT_EQ(gm->StartBods(), 3);
    EXPECT_EQ(Serialise::LoadInt("StartBods", -1), 3);
    EXPECT_EQ(std::count(events.begin(), events.end(), "AdHirePerson2"), 1);
}

TEST_F(AdvertGrant, AServiceAnsweringFalseAfterTrueGrantsOnceAndShowsNoError) {
    auto& upgrades = Dialog<UpgradeDlgController>(&UIController::UpgradesDlg);
    upgrades.AdBuyUpgradePressed(1);
    ASSERT_EQ(pendingAdverts.size(), 1u);
    // Takes a copy of the callback, so that one request can be answered several times, which
    // FinishAdvert is not used for here.
    auto answer = pendingAdverts.front();
    answer(true);
    answer(false);  // a failed reload answers the same request again
    answer(true);
    // The level starts at 1. Were the second true counted as well, it would stand at 3.
    EXPECT_EQ(GameManager::Progress().RewardLevels[1], 2);
    EXPECT_FALSE(hud.ui->AdError->activeSelf());
    EXPECT_EQ(std::count(events.begin(), events.end(), "AdBoughtUpgrade1"), 1);
    // The free-cash advert alike.
    hud.ui->BuyCoinsPressed();
    // The upgrade's request was answered through a copy and not taken off the list, so the new one
    // is at the back.
    auto cash = pendingAdverts.back();
    cash(true);
    cash(false);
    EXPECT_EQ(GameManager::Progress().PurchaseLevel, 1);
    EXPECT_FALSE(Sent("BuyCoinsFailed"));
}

TEST_F(AdvertGrant, AnAdvertGrantArrivingAfterTheShopClosedIsStillMadeAndSaved) {
    gm->SetCoins(0);
    ShopController& shop = Shop();
    shop.BuyCrowdMemberPressed();
    ASSERT_TRUE(shop.BuyWithAd->activeSelf());
    shop.BuyLastItem();
    // Closes the shop while the advert is still pending, so the grant cannot depend on the shop
    // being active when the answer comes.
    hud.ui->HideShopPressed();
    EXPECT_FALSE(hud.shop->activeSelf());
    FinishAdvert(true);
    EXPECT_EQ(gm->StartBods(), 3);
    // Restart reads the crew back from the save, which shows that the late grant was stored and
    // not only held in memory.
    EXPECT_EQ(Restart().StartBods(), 3);
}

TEST_F(AdvertGrant, AMountainWonByAnAdvertIsChosenAndSaved) {
    ShopController& shop = Shop();
    gm->SetCoins(0);
    shop.BuyMountainPressed(4);
    shop.BuyLastItem();
    shop.gameObject().SetActive(false);
    FinishAdvert(true);
    EXPECT_TRUE(gm->IsMountainUnlocked(4));
    // Winning the mountain also selects it, although the shop that asked for it is already
    // inactive.
    EXPECT_EQ(GameManager::Progress().CurrentMountain, 4);
    EXPECT_EQ(Serialise::LoadInt("CurrentMountain", -1), 4);
    EXPECT_EQ(MountainDlgController::StateText(4), "Current");
}

TEST_F(AdvertGrant, TwoShotAdvertsAtOnceStopAtThreeShots) {
    GameManager::Progress().BoosterShots = 2;
    auto& hospital = Dialog<HospitalDlgController>(&UIController::HospitalDlg);
    hospital.AdBoosterPressed();
    // Both requests are made while the count is 2, so a check at the press lets both through. The
    // limit has to be applied again when each answer arrives: 2 becomes 3, then stays 3.
    hospital.AdBoosterPressed();
    ASSERT_EQ(pendingAdverts.size(), 2u);
    FinishAdvert(true);
    FinishAdvert(true);
    EXPECT_EQ(GameManager::Progress().BoosterShots, 3);
    EXPECT_EQ(Serialise::LoadInt("BoosterShots", -1), 3);
}

TEST_F(AdvertGrant, TheOfflineLevelAdvertChargesNoCashEvenWhenTheLevelIsAffordable) {
    // Enough cash to buy the level outright, so a grant that went through the normal paid purchase
    // would show up as missing coins.
    gm->SetCoins(1e6);
    hud.ui->BuyExtraIncomePressed();
    FinishAdvert(true);
    EXPECT_EQ(gm->Income(), 2);
    EXPECT_DOUBLE_EQ(gm->Coins(), 1e6);
}

TEST_F(AdvertGrant, FreeCashPaysTheNextRewardAndRaisesCashAchievements) {
    gm->SetCoins(0);
    hud.ui->BuyCoinsPressed();
    FinishAdvert(true);
    // The reward is the one for the purchase level before this advert, 0, and the level rises only
    // after a success.
    EXPECT_DOUBLE_EQ(gm->Coins(), Idle::GetCashReward(0));
    EXPECT_EQ(GameManager::Progress().PurchaseLevel, 1);
    EXPECT_GE(GameManager::Progress().Achievements[static_cast<size_t>(eAchievement::Cash)], 3);  // 1000 lifetime cash
    EXPECT_TRUE(Sent("BuyCoinsSuccess"));
    hud.ui->BuyCoinsPressed();
    FinishAdvert(false);
    EXPECT_EQ(GameManager::Progress().PurchaseLevel, 1);
    EXPECT_TRUE(Sent("BuyCoinsFailed"));
}

}  // namespace
}  // namespace ts::test
