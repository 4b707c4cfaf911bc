/*
 * Plays pickups through the game manager: a powerup counts when a crew member touches it during a
 * drop, then hides until the next game starts. The tests follow the shared progress record, in
 * which the multiplier belongs to one drop while the total of bonuses runs on.
 */
#include <gtest/gtest.h>

#include "game/behaviours/BlinkController.h"
#include "game/mountain/PowerupController.h"
#include "game/ui/UIController.h"
#include "game/ui/HudFixture.h"

namespace ts::test {
namespace {

// Sets up five powerups, one more than the multiplier can count, and lists them in Pickups so that
// the game manager can show them again.
class Powerups : public HudFixture {
protected:
    void SetUp() override {
        // The base set-up and MakeHudGame come first because the lines below use scene and gm.
        HudFixture::SetUp();
        MakeHudGame();
        member = &scene->Create("Member");
        member->SetTag("Player");
        for (int i = 0; i < 5; ++i) {
            GameObject& p = scene->Create("Powerup" + std::to_string(i));
            powerups.push_back(&p.Add<PowerupController>());
            gm->Pickups.push_back(&p);
        }
    }
    GameObject* member = nullptr;
    std::vector<PowerupController*> powerups;
};

TEST_F(Powerups, FourRaiseTheMultiplierAndTheFifthNoLonger) {
    gm->StartGame();
    gm->StartDrop({0, 0, 0});
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(powerups[static_cast<size_t>(i)]->Touch(*member));
        EXPECT_FALSE(powerups[static_cast<size_t>(i)]->gameObject().activeSelf());
        // The values run 1, 2, 3, 4, 4: the fifth powerup is still taken and hidden but adds
        // nothing.
        EXPECT_EQ(GameManager::Progress().Multiplier, std::min(i + 1, 4));
        EXPECT_EQ(GameManager::Progress().TotalBonuses, std::min(i + 1, 4));
    }
    EXPECT_TRUE(hud.ui->BonusNotification->gameObject().activeSelf());
    // The next game shows them again.
    gm->GameOver(false);
    gm->StartGame();
    for (PowerupController* p : powerups) EXPECT_TRUE(p->gameObject().activeSelf());
}

TEST_F(Powerups, IgnoredBeforeTheLaunchAndForAnythingButTheCrew) {
    gm->StartGame();
    EXPECT_FALSE(powerups[0]->Touch(*member));  // waiting on the platform
    EXPECT_TRUE(powerups[0]->gameObject().activeSelf());
    gm->StartDrop({0, 0, 0});
    // The rock lacks the Player tag that the member carries.
    GameObject& rock = scene->Create("Rock");
    EXPECT_FALSE(powerups[0]->Touch(rock));
    EXPECT_EQ(GameManager::Progress().Multiplier, 0);
    EXPECT_EQ(GameManager::Progress().TotalBonuses, 0);
    EXPECT_TRUE(powerups[0]->gameObject().activeSelf());
    EXPECT_FALSE(hud.ui->BonusNotification->gameObject().activeSelf());
}

TEST_F(Powerups, TheLaunchStartsTheCountAgain) {
    gm->StartGame();
    gm->StartDrop({0, 0, 0});
    powerups[0]->Touch(*member);
    powerups[1]->Touch(*member);
    gm->GameOver(false);
    gm->StartGame();
    gm->StartDrop({0, 0, 0});
    EXPECT_EQ(GameManager::Progress().Multiplier, 0);
    powerups[0]->Touch(*member);
    EXPECT_EQ(GameManager::Progress().Multiplier, 1);
    // Two from the first game plus one from this one.
    EXPECT_EQ(GameManager::Progress().TotalBonuses, 3);
}

}  // namespace
}  // namespace ts::test
