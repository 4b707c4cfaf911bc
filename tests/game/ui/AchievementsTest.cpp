/*
 * Checks how lifetime totals turn into achievement levels, and how those levels reach the notice,
 * the save, the goal texts and the shop's list. Tests write straight into the shared GameManager
 * progress, call UpdateAchievements or UpdateUI, and read back the levels and labels. Several
 * cases use values at or beyond the ends of the tables and of the integer range, where the code
 * has to clamp.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/core/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/Utils.h"
#include "game/ui/PurchaseFixture.h"
#include "game/ui/RoundOverController.h"

namespace ts::test {
namespace {

class Achievements : public PurchaseFixture {
protected:
    static int Level(eAchievement a) { return GameManager::Progress().Achievements[static_cast<size_t>(a)]; }
    GameObject& Notice() { return *hud.ui->AchievementNotification.Get(); }
    std::string NoticeText() { return Notice().transform().GetChild(1)->gameObject().GetInChildren<Label>(true)->text(); }
};

TEST_F(Achievements, ANewPlayerHasNoneAndEarningRaisesTheLadderWithOneNoticeAndSave) {
    EXPECT_EQ(AchievementsController::GetTotalAchievements(), 0);
    GameManager::Progress().TotalCoins = 1000;
    AchievementsController::UpdateAchievements();
    // 1000 lifetime cash reaches level 3, and the goal text then names the next threshold, 10000.
    EXPECT_EQ(Level(eAchievement::Cash), 3);
    EXPECT_EQ(AchievementsController::LastAchievement, eAchievement::Cash);
    EXPECT_TRUE(Notice().activeSelf());
    EXPECT_EQ(NoticeText(), "Lifetime Cash 3");
    EXPECT_EQ(Serialise::LoadInt("Ach0", -1), 3);
    EXPECT_EQ(AchievementsController::GoalText(eAchievement::Cash), "Earn " + Utils::NumberToString(10000, false) + " lifetime cash");
    // The ladder starts at level 1, which is not counted as earned, so level 3 adds 3 - 1 = 2.
    EXPECT_EQ(AchievementsController::GetTotalAchievements(), 2);
    // Nothing new: no notice, no save.
    Notice().SetActive(false);
    // Index 0 is the cash ladder. At 3 it already matches the 1000 coins, so the update finds
    // nothing to raise and must leave the hidden notice alone.
    GameManager::Progress().Achievements[0] = 3;
    AchievementsController::UpdateAchievements();
    EXPECT_FALSE(Notice().activeSelf());
}

TEST_F(Achievements, GoalsAndCompleteLadders) {
    EXPECT_EQ(AchievementsController::GoalText(eAchievement::FallDistance), "Fall " + Utils::NumberToString(500000, false));
    gm->SetStartBods(100);
    AchievementsController::UpdateAchievements();
    EXPECT_EQ(Level(eAchievement::CrowdSize), 100);
    EXPECT_EQ(AchievementsController::GoalText(eAchievement::CrowdSize), "Complete");
    GameManager::Progress().RewardLevels[0] = 2;
    GameManager::Progress().EnhacementLevels[0] = 2;
    AchievementsController::UpdateAchievements();
    // Level 2 in one reward and one enhancement is not yet enough to lift this ladder off its
    // first level.
    EXPECT_EQ(Level(eAchievement::Upgrades), 1);
}

TEST_F(Achievements, AStoredLevelOutsideTheTablesNeverReadsPastThem) {
    struct Case {
        int level;
        // A level at or below zero costs 0, while one past the end of the ladder gives -1, the
        // mark that no further goal exists. 33 is already past the end.
        double cost;
    } cases[] = {{-5, 0}, {0, 0}, {33, -1}, {34, -1}, {INT_MAX, -1}};
    for (const Case& c : cases) {
        GameManager::Progress().Achievements[0] = c.level;
        EXPECT_EQ(AchievementsController::GetAchievementCost(eAchievement::Cash), c.cost) << c.level;
    }
    // A product that would pass the integer range saturates instead of turning negative.
    GameManager::Progress().Achievements[static_cast<size_t>(eAchievement::Cuts)] = INT_MAX / 2;
    EXPECT_EQ(AchievementsController::GetAchievementCost(eAchievement::Cuts), static_cast<double>(INT_MAX));
}

TEST_F(Achievements, TheListFillsAtMostItsFifteenRows) {
    hud.shop->SetActive(true);
    auto* list = hud.shop->GetInChildren<AchievementsController>(true);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Objects.size(), 15u);
    // Extra rows are left alone rather than read past the tables.
    GameObject& extra = scene->Create("Extra");
    scene->Create("Title", &extra).Add<Label>().SetText("untouched");
    scene->Create("Goal", &extra).Add<Label>();
    // Makes a sixteenth row, one more than there are achievements to show. It has its own labels,
    // so any write to it would change the text checked below.
    list->Objects.emplace_back(&extra);
    list->UpdateUI();
    Label* first = list->Objects[0]->transform().GetChild(0)->gameObject().Get<Label>();
    EXPECT_EQ(first->text(), "Lifetime Cash 1");
    EXPECT_EQ(extra.transform().GetChild(0)->gameObject().Get<Label>()->text(), "untouched");
}

TEST_F(Achievements, LifetimeCountsSaturateAtTheEndOfADrop) {
    GameManager::Progress().TotalJumps = INT_MAX;
    // Adding 5 cuts to INT_MAX - 1 would overflow, which is undefined for a signed int, so the sum
    // has to be limited before it is stored.
    GameManager::Progress().TotalCuts = INT_MAX - 1;
    gm->Cuts = 5;
    gm->StartDrop({0, 0, 0});
    gm->GameOver(true);
    EXPECT_EQ(GameManager::Progress().TotalJumps, INT_MAX);
    EXPECT_EQ(GameManager::Progress().TotalCuts, INT_MAX);
    // 1e300 seconds cannot be held in an int and converting it would be undefined. It must be
    // clamped first and so print the same as INT_MAX.
    EXPECT_EQ(Utils::TimeToHMSString(1e300, false), Utils::TimeToHMSString(INT_MAX, false));
}

}  // namespace
}  // namespace ts::test
