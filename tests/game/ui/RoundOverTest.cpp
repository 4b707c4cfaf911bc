/*
 * Drives the round-over screen through the HUD: injuries go on the game manager and bonus levels
 * on the shared progress, then ShowRoundOver(true) pays the player and fills two text columns,
 * which the tests compare with the balance. Rewards are recomputed here with the Idle formulas, so
 * a change to those moves both sides, and what is pinned down is how base and bonuses combine.
 * Showing the screen is what pays, so a balance has to be read before the show to measure a
 * payout, and after it to prove that a later step leaves the money alone.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "game/core/Idle.h"
#include "game/core/Utils.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/UIController.h"
#include "game/ui/HudFixture.h"

namespace ts::test {
namespace {

// Expected amounts go through the game's own formatter, so the tests fix which amount stands on a
// line, not how it is rounded or shortened.
std::string Money(double v) { return Utils::NumberToString(v, false); }

class RoundOver : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        MakeHudGame();
        // StartGame and ShowRoundOver(false) swap which of these two views is active. Bare objects
        // are enough, because the tests read nothing from them but activeSelf.
        GameObject& town = scene->Create("Upgrades");
        GameObject& drop = scene->Create("Drop");
        gm->UpgradesView = &town;
        gm->DropView = &drop;
        screen = hud.roundOver->Get<RoundOverController>();
    }
    std::string Stats2() const { return screen->Stats2Text->text(); }

    RoundOverController* screen = nullptr;
};

// One round and the payout expected from it. The factor is 1 + mountain/3 + powerups/2 +
// landing/100, with the mountain counted from zero: mountain 15, 1 power-up and 20 landing give 1
// + 5 + 0.5 + 0.2 = 6.7. With no injuries D is 0, so that row's factor has no effect.
struct PayoutCase {
    int cuts, bones, brain;
    int mountain, powerups, landing;
    double factor;  // T / D
};

TEST_F(RoundOver, PaysTheInjuriesWithMountainPickupAndLandingBonuses) {
    const PayoutCase cases[] = {
        {10, 0, 0, 0, 0, 0, 1.0},   {10, 0, 0, 3, 0, 0, 2.0},     {3, 5, 1, 0, 4, 0, 3.0},
        {3, 5, 1, 0, 0, 150, 2.5},  {0, 2, 0, 15, 1, 20, 1 + 5 + 0.5 + 0.2},
        {0, 0, 0, 7, 4, 300, 0},
    };
    // The cases share one game and their payouts pile up, so this baseline moves forward at the
    // end of each pass.
    double coins = gm->Coins();
    for (const PayoutCase& c : cases) {
        gm->ResetRoundCounters();
        gm->Cuts = c.cuts;
        gm->BrokenBones = c.bones;
        gm->BrainDamage = c.brain;
        GameManager::Progress().CurrentMountain = c.mountain;
        GameManager::Progress().Multiplier = c.powerups;
        GameManager::Progress().Multiplier2 = c.landing;
        const double d = Idle::GetCashRewardCuts(c.cuts) + Idle::GetCashRewardBones(c.bones) +
                         Idle::GetCashRewardBrainDamage(c.brain);
        // The earnings statistic for bones grows by the plain reward, without the bonuses: at
        // factor 6.7 the balance gains 6.7 times D, while this total gains the bone reward once.
        const double bonesBefore = GameManager::Progress().EarntBrokenBones;

        hud.ui->ShowRoundOver(true);

        const double t = d * c.factor;
        EXPECT_NEAR(gm->Coins() - coins, t, 1e-9) << c.cuts << "/" << c.bones << " m" << c.mountain;
        EXPECT_NEAR(GameManager::Progress().EarntBrokenBones - bonesBefore, Idle::GetCashRewardBones(c.bones), 1e-12);
        EXPECT_TRUE(hud.roundOver->activeSelf());
        EXPECT_EQ(screen->WinningsText->text(), "Winnings $" + Money(gm->Coins() - coins));
        EXPECT_EQ(hud.ui->CoinsText->text(), Money(gm->Coins()));
        coins = gm->Coins();
    }
}

// The sixteen body parts get the distinct counts 1 to 16, so two swapped lines would show up. The
// headings keep their plural form at a count of one, as in "Bruises:  1".
TEST_F(RoundOver, WritesEveryLineOfBothColumns) {
    gm->Cuts = 4;
    gm->Bruises = 1;
    gm->TornLigaments = 2;
    gm->BrokenBones = 6;
    gm->Concussions = 1;
    gm->BrainDamage = 3;
    gm->Head = 1, gm->Neck = 2, gm->Back = 3, gm->Ribs = 4, gm->LeftHip = 5, gm->LeftLeg = 6, gm->LeftFoot = 7,
    gm->LeftShoulder = 8, gm->LeftArm = 9, gm->LeftHand = 10, gm->RightHip = 11, gm->RightLeg = 12,
    gm->RightFoot = 13, gm->RightShoulder = 14, gm->RightArm = 15, gm->RightHand = 16;
    gm->Damage = 345;
    gm->FallHeight = 210;
    // The index starts at zero, so 1 is printed as "mountain 2" and earns one third.
    GameManager::Progress().CurrentMountain = 1;
    GameManager::Progress().Multiplier = 2;
    GameManager::Progress().Multiplier2 = 40;

    hud.ui->ShowRoundOver(true);

    const double r[] = {Idle::GetCashRewardCuts(4),  Idle::GetCashRewardBruises(1),
                        Idle::GetCashRewardLigaments(2), Idle::GetCashRewardBones(6),
                        Idle::GetCashRewardConcussions(1), Idle::GetCashRewardBrainDamage(3)};
    const double d = r[0] + r[1] + r[2] + r[3] + r[4] + r[5];
    // Each bonus is taken from the base d and none compounds on another: 1/3 for the mountain, 2 x
    // 50% for the pickups and 40% for landing, so t is about 2.733 times d.
    const double m = d / 3, p = d, l = d * 0.4, t = d + m + p + l;
    EXPECT_EQ(screen->Stats1Text->text(),
              "<#FF7100>Injuries</color>\n"
              "Cuts:  4  (+$" + Money(r[0]) + ")\n"
              "Bruises:  1  (+$" + Money(r[1]) + ")\n"
              "Torn Ligaments:  2  (+$" + Money(r[2]) + ")\n"
              "Broken Bones:  6  (+$" + Money(r[3]) + ")\n"
              "Concussions:  1  (+$" + Money(r[4]) + ")\n"
              "Brain Damage:  3  (+$" + Money(r[5]) + ")\n"
              "\n"
              "<#FF7100>Broken bone analysis</color>\n"
              "Head breaks:  1\nNeck breaks:  2\nBack breaks:  3\nRib breaks:  4\nLeft hip breaks:  5\n"
              "Left leg breaks:  6\nLeft foot breaks:  7\nLeft shoulder breaks:  8\n");
    // The list of body parts splits after the eighth, so this column opens with the left arm and
    // needs no heading of its own there.
    EXPECT_EQ(Stats2(),
              "Left arm breaks:  9\nLeft hand breaks:  10\nRight hip breaks:  11\nRight leg breaks:  12\n"
              "Right foot breaks:  13\nRight shoulder breaks:  14\nRight arm breaks:  15\nRight hand breaks:  16\n"
              "\n"
              "<#FF7100>Other stuff</color>\n"
              "Total damage:  345N\n"
              "Total fall distance:  210m\n"
              "Damage cash:  $" + Money(d) + "\n"
              "Mountain bonus:  $" + Money(m) + "  (+33.3% on mountain 2)\n"
              "Pickup bonus:  $" + Money(p) + "  (+100% for 2 power-ups)\n"
              "Landing bonus:  $" + Money(l) + "  (+40% from landing blocks)\n"
              "Total payout: +$" + Money(t) + "\n");
    // The colour tags are markup: the player sees the heading without them.
    EXPECT_EQ(screen->Stats1Text->ParsedText().substr(0, 9), "Injuries\n");
}

// All three bonuses are set, yet each is a share of zero. The mountain line is still written, with
// 5/3 as +166.7%, while the pickup and landing lines are left out.
TEST_F(RoundOver, ADropWithoutInjuriesPaysNothingAndListsNoBonuses) {
    GameManager::Progress().CurrentMountain = 5;
    GameManager::Progress().Multiplier = 3;
    GameManager::Progress().Multiplier2 = 500;
    const double coins = gm->Coins();
    hud.ui->ShowRoundOver(true);
    EXPECT_EQ(gm->Coins(), coins);
    EXPECT_NE(Stats2().find("Mountain bonus:  $" + Money(0) + "  (+166.7% on mountain 6)\n"), std::string::npos);
    EXPECT_EQ(Stats2().find("Pickup bonus"), std::string::npos);
    EXPECT_EQ(Stats2().find("Landing bonus"), std::string::npos);
    EXPECT_EQ(screen->WinningsText->text(), "Winnings $" + Money(0));
}

TEST_F(RoundOver, ASmallLandingBonusIsListedAsItIsPaid) {
    gm->Cuts = 10;  // D = 22.002
    GameManager::Progress().Multiplier2 = 7;  // L = 1.54
    const double d = Idle::GetCashRewardCuts(10);
    const double coins = gm->Coins();
    hud.ui->ShowRoundOver(true);
    // 22.002 + 7% (1.54014) comes to 23.54214, with no mountain or pickup share in it.
    EXPECT_NEAR(gm->Coins() - coins, d * 1.07, 1e-9);
    // The visible lines add up to the total: the small bonus is shown, with what its "+7" means.
    EXPECT_NE(Stats2().find("Landing bonus:  $" + Money(d * 0.07) + "  (+7% from landing blocks)\n"), std::string::npos);
    EXPECT_EQ(Stats2().find("Pickup bonus"), std::string::npos);
}

// The test makes no save call of its own: what the restarted game reads must have been stored
// without one.
TEST_F(RoundOver, ThePayoutIsSaved) {
    gm->BrokenBones = 20;
    hud.ui->ShowRoundOver(true);
    const double coins = gm->Coins();
    const double earnt = GameManager::Progress().EarntBrokenBones;
    GameManager& again = Restart();
    EXPECT_DOUBLE_EQ(again.Coins(), coins);
    EXPECT_DOUBLE_EQ(GameManager::Progress().EarntBrokenBones, earnt);
}

TEST_F(RoundOver, HidingReturnsToTheTown) {
    // Starting a game first makes the drop view active, so the switch back to town below is a real
    // change.
    gm->StartGame();
    EXPECT_TRUE(gm->DropView->activeSelf());
    hud.ui->ShowRoundOver(true);
    // Read after the show, which has already paid, so the last check isolates what hiding does.
    const double coins = gm->Coins();
    hud.ui->ShowRoundOver(false);
    EXPECT_FALSE(hud.roundOver->activeSelf());
    EXPECT_TRUE(gm->UpgradesView->activeSelf());
    EXPECT_FALSE(gm->DropView->activeSelf());
    EXPECT_EQ(gm->Coins(), coins);  // hiding pays nothing
}

// Two whole rounds run in the same game, one on a portrait and one on a wide screen. The second
// can only start properly if NEXT brought the first back to town. Pressing by position also tests
// the layout: a button off the screen or covered by another control would fail.
TEST_F(RoundOver, TheNextButtonPressedByPositionLeadsToTheNextRound) {
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{2400, 1080}}) {
        Platform::SetScreenSize(w, h);
        gm->StartGame();
        gm->StartDrop({0, 0, 0});
        gm->AddCuts(ColliderPart::Head, 5);
        gm->GameOver(false);
        hud.ui->ShowRoundOver(true);
        // The world is gone while the figures are up, which makes the later WorldBuilt check proof
        // that NEXT rebuilt it.
        EXPECT_FALSE(gm->WorldBuilt());

        Vec2 at = CentreOf(*hud.nextButton);
        EXPECT_TRUE(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)).Contains(at)) << w << "x" << h;
        EXPECT_TRUE(UISystem::Of(*scene).ClickAt(at)) << w << "x" << h;
        EXPECT_FALSE(hud.roundOver->activeSelf());
        EXPECT_TRUE(gm->UpgradesView->activeSelf());
        EXPECT_FALSE(gm->DropView->activeSelf());
        EXPECT_TRUE(gm->WorldBuilt());  // the next level is built while the player is in town
        // The five cuts booked above are cleared, so they cannot be paid again in the next round.
        EXPECT_EQ(gm->Cuts, 0);
    }
}

}  // namespace
}  // namespace ts::test
