#include <gtest/gtest.h>

#include <vector>

#include "game/core/Idle.h"
#include "game/ui/UIController.h"
#include "kivo/KivoFixture.h"

namespace ts::test {
namespace {

class KivoAds : public KivoFixture {
protected:
    bool Click(Component& c) { return UISystem::Of(*scene).ClickAt(CentreOf(c)); }
    // Until the service has answered the first loads.
    void UntilLoaded() {
        Advance(SponsorAdSettings::kInitSeconds + SponsorAdSettings::kOkLoadSeconds + 0.1);
    }
};

TEST_F(KivoAds, FailedLoadsRetryFourTimesFifteenSecondsApartThenStop) {
    Launch("fail");
    const double firstFailure = SponsorAdSettings::kInitSeconds + SponsorAdSettings::kOkLoadSeconds;
    Advance(firstFailure + 0.1);
    SponsorAdService& service = Ads().service();
    EXPECT_EQ(service.loadsStarted(), 2);  // one of each kind
    EXPECT_EQ(Ads().MaxFailedLoads(), 1);
    EXPECT_EQ(Ads().MaxFailedLoads2(), 1);
    // The retry waits its full 15 seconds.
    Advance(14.5);
    EXPECT_EQ(service.loadsStarted(), 2);
    Advance(0.5);
    EXPECT_EQ(service.loadsStarted(), 4);
    // Three more rounds of retries, then the fifth failure in a row ends them.
    Advance(4 * 16.0 + 30);
    EXPECT_EQ(service.loadsStarted(), 10);
    EXPECT_EQ(Ads().MaxFailedLoads(), 5);
    EXPECT_EQ(Ads().MaxFailedLoads2(), 5);
    EXPECT_EQ(Count("ADI_FAILED_LOAD"), 5);
    EXPECT_EQ(Count("ADV_FAILED_LOAD"), 5);
    EXPECT_EQ(Count("ADI_LOADED"), 0);

    // An explicit load starts the cycle over with the count reset.
    kivo->LoadInterstitial("");
    EXPECT_EQ(Ads().MaxFailedLoads(), 0);
    Advance(1.1);
    EXPECT_EQ(Ads().MaxFailedLoads(), 1);
    EXPECT_EQ(service.loadsStarted(), 11);
}

TEST_F(KivoAds, AnExplicitLoadDuringAPendingRetryLeavesOneRetryChain) {
    Launch("fail");
    Advance(SponsorAdSettings::kInitSeconds + SponsorAdSettings::kOkLoadSeconds + 0.1);
    SponsorAdService& service = Ads().service();
    ASSERT_EQ(service.loadsStarted(), 2);
    // A retry of each kind is pending; explicit loads of both kinds come in halfway through the wait.
    Advance(7);
    kivo->LoadInterstitial("");
    kivo->LoadRewardedAd("");
    EXPECT_EQ(service.loadsStarted(), 4);
    // The older retries lapse: the next loads come 15 seconds after the explicit ones failed, not before.
    Advance(8.5);
    EXPECT_EQ(service.loadsStarted(), 4);
    Advance(8);
    EXPECT_EQ(service.loadsStarted(), 6);
    // Each kind: the first load, the explicit one and its four retries.
    Advance(60);
    EXPECT_EQ(service.loadsStarted(), 12);
    Advance(60);
    EXPECT_EQ(service.loadsStarted(), 12);
}

TEST_F(KivoAds, RequestsBeforeTheServiceIsReadyAreRefused) {
    Launch("ok");
    std::vector<bool> answers;
    kivo->ShowRewardedAd("", [&](bool ok) { answers.push_back(ok); });
    kivo->LoadInterstitial("");
    kivo->LoadRewardedAd("");
    EXPECT_EQ(answers, std::vector<bool>{false});  // nothing loaded: answered at once
    EXPECT_EQ(Count("ADV_NOT_YET_LOADED"), 1);
    EXPECT_EQ(Count("ADI_NOT_READY"), 1);
    EXPECT_EQ(Count("ADV_NOT_READY"), 1);
    // An interstitial show with nothing held does nothing and reports nothing.
    kivo->ShowInterstitial("");
    EXPECT_EQ(Count("ADI_NOT_YET_LOADED"), 0);
    UntilLoaded();
    EXPECT_TRUE(Ads().HasInterstitial());
    EXPECT_TRUE(Ads().HasRewarded());
}

TEST_F(KivoAds, RewardedAdvertPaysOnlyWhenItsCountdownEnds) {
    Launch("ok");
    UntilLoaded();
    std::vector<bool> answers;
    kivo->ShowRewardedAd("", [&](bool ok) { answers.push_back(ok); });
    Advance(0.1);
    ASSERT_TRUE(Card().Showing());
    EXPECT_EQ(Time::timeScale, 0);  // the game stands still behind the card
    Advance(SponsorAdSettings::kCountdownSeconds - 1);
    EXPECT_TRUE(answers.empty());
    Advance(1.1);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(Card().Showing());  // the viewer closes it
    Card().ClosePressed();
    EXPECT_EQ(Time::timeScale, 1);
    UntilLoaded();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Count("ADV_CLOSED"), 1);
    EXPECT_EQ(Count("ADV_LOADED"), 2);  // a fresh one after the show

    // Closed early: no answer at all, and the next advert loads.
    answers.clear();
    kivo->ShowRewardedAd("", [&](bool ok) { answers.push_back(ok); });
    Advance(2);
    Card().ClosePressed();
    UntilLoaded();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Count("ADV_LOADED"), 3);
}

TEST_F(KivoAds, AFailingReloadAfterASuccessfulShowAnswersTheSameCallbackFalse) {
    Launch("ok");
    UntilLoaded();
    std::vector<bool> answers;
    kivo->ShowRewardedAd("", [&](bool ok) { answers.push_back(ok); });
    Advance(SponsorAdSettings::kCountdownSeconds + 0.2);
    Ads().service().settings().mode = eSponsorAdMode::Fail;
    Card().ClosePressed();
    UntilLoaded();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(KivoAds, InterstitialShowsTheCardWithoutAReward) {
    Launch("ok");
    UntilLoaded();
    double coins = gm->Coins();
    GameManager::ShowAd(nullptr);
    Advance(0.1);
    ASSERT_TRUE(Card().Showing());
    EXPECT_FALSE(Card().Rewarded());
    Advance(SponsorAdSettings::kCountdownSeconds + 1);
    EXPECT_FALSE(Card().Earned());
    Card().ClosePressed();
    UntilLoaded();
    EXPECT_EQ(Count("ADI_CLOSED"), 1);
    EXPECT_EQ(Count("ADI_LOADED"), 2);
    EXPECT_EQ(gm->Coins(), coins);
    // A rewarded advert asked for while the card is up fails to open, answers nothing and is reloaded.
    GameManager::ShowAd(nullptr);
    Advance(0.1);
    ASSERT_TRUE(Card().Showing());
    std::vector<bool> answers;
    kivo->ShowRewardedAd("", [&](bool ok) { answers.push_back(ok); });
    Advance(0.1);
    EXPECT_EQ(Count("ADV_SHOW_ERROR"), 1);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(Card().Rewarded());
    UntilLoaded();
    EXPECT_TRUE(Ads().HasRewarded());
    Card().ClosePressed();
}

TEST_F(KivoAds, FreeCashButtonPaysTheRewardOnceAfterTheCountdown) {
    Launch("ok");
    UntilLoaded();
    const double reward = Idle::GetCashReward(GameManager::Progress().PurchaseLevel);
    const double coins = gm->Coins();
    ASSERT_TRUE(Click(*hud.freeCashButton));
    Advance(0.1);
    ASSERT_TRUE(Card().Showing());
    Advance(SponsorAdSettings::kCountdownSeconds + 0.2);
    EXPECT_DOUBLE_EQ(gm->Coins(), coins + reward);
    ASSERT_TRUE(Click(*hud.sponsor.close));
    Advance(3);
    EXPECT_DOUBLE_EQ(gm->Coins(), coins + reward);
    EXPECT_EQ(GameManager::Progress().PurchaseLevel, 1);
    EXPECT_EQ(Count("BuyCoins"), 1);
    EXPECT_EQ(Count("BuyCoinsSuccess"), 1);

    // Closed early: nothing paid.
    ASSERT_TRUE(Click(*hud.freeCashButton));
    Advance(1);
    ASSERT_TRUE(Click(*hud.sponsor.close));
    Advance(3);
    EXPECT_DOUBLE_EQ(gm->Coins(), coins + reward);
    EXPECT_EQ(GameManager::Progress().PurchaseLevel, 1);
}

TEST_F(KivoAds, WithoutAnAdvertTheFreeCashButtonSaysSoAndPaysNothing) {
    Launch("fail");
    UntilLoaded();
    const double coins = gm->Coins();
    ASSERT_TRUE(Click(*hud.freeCashButton));
    Advance(0.2);
    EXPECT_FALSE(Card().Showing());
    EXPECT_TRUE(hud.ui->AdError->activeSelf());
    EXPECT_EQ(Count("BuyCoinsFailed"), 1);
    // The retries' failures answer the request again; the dialog is not brought back for them.
    hud.ui->BackFromAdErrorPressed();
    Advance(20);
    EXPECT_FALSE(hud.ui->AdError->activeSelf());
    EXPECT_EQ(Count("BuyCoinsFailed"), 1);
    EXPECT_DOUBLE_EQ(gm->Coins(), coins);
    EXPECT_EQ(Time::timeScale, 1);
}

}  // namespace
}  // namespace ts::test
