/*
 * Opens the HUD's dialogs as a player would and checks what they show and store: the leaderboard,
 * crew names and colours, statistics, the Escape key, web addresses and the review prompt. Most
 * tests set the shared progress first, then open a dialog through the fixture and read its labels
 * or the progress again. Some dialogs fill their text on opening, so values set later need an
 * explicit refresh.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/LeaderboardController.h"
#include "game/core/Utils.h"
#include "game/ui/PurchaseFixture.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/SkinsMenuController.h"
#include "game/ui/StatsDlgController.h"

namespace ts::test {
namespace {

class Dialogs : public PurchaseFixture {
protected:
    LeaderboardController& Board() { return Dialog<LeaderboardController>(&UIController::LeaderboardDlg); }
    // In a leaderboard row child 1 holds the rank and child 2 the name.
    static std::string Cell(LeaderboardController& b, int row, int child) {
        return b.Rows[static_cast<size_t>(row)]->transform().GetChild(child)->gameObject().Get<Label>()->text();
    }
    SkinsMenuController& Skins() {
        hud.ui->CustomiseCrowdMembersPressed();
        return *hud.ui->SkinsMenu->Get<SkinsMenuController>();
    }
};

TEST_F(Dialogs, TheLeaderboardRanksThePlayerAndLeavesTheGamesRandomSequenceAlone) {
    struct Case {
        double cash;
        int firstRank;
        // The player's own rank is firstRank + playerRow: 992 + 9 = 1001 with no cash, the bottom
        // of the board. One coin less than 1000 x 1.125^999 leaves a single rival ahead, so the
        // player is second, in row 1.
        int playerRow;
    } cases[] = {{0, 992, 9}, {1e60, 1, 0}, {1000 * std::pow(1.125, 999) - 1, 1, 1}, {1000 * std::pow(1.125, 500), 499, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cash);
        GameManager::Progress().TotalCoins = c.cash;
        Random::InitState(99);
        // Peeks at the coming random value: the state is saved, one number drawn and the state put
        // back, so the sequence has not moved on.
        const uint32_t next = [] {
            Random::State s = Random::GetState();
            uint32_t v = Random::NextU32();
            Random::SetState(s);
            return v;
        }();
        LeaderboardController& board = Board();
        board.UpdateLeaderboard();
        // Equal only if filling the board drew nothing from the game's own generator, or restored
        // its state afterwards.
        EXPECT_EQ(Random::NextU32(), next);
        EXPECT_EQ(Cell(board, 0, 1), std::to_string(c.firstRank));
        EXPECT_EQ(Cell(board, c.playerRow, 2), "You");
        const std::string names = Cell(board, 0, 2) + Cell(board, 3, 2);
        board.UpdateLeaderboard();
        // A second refresh must give the rivals the same names, or the list would change under the
        // player's eyes.
        EXPECT_EQ(Cell(board, 0, 2) + Cell(board, 3, 2), names);
    }
}

TEST_F(Dialogs, AShortBoardStillShowsThePlayer) {
    GameManager::Progress().TotalCoins = 1000 * std::pow(1.125, 500);
    LeaderboardController& board = Board();
    for (int rows : {2, 1}) {
        // With this cash the player belongs in the third row, which a board of two or one does not
        // have. The last row must then show the player, still with the true rank of 501.
        board.Rows.resize(static_cast<size_t>(rows));
        board.UpdateLeaderboard();
        EXPECT_EQ(Cell(board, rows - 1, 2), "You") << rows;
        EXPECT_EQ(Cell(board, rows - 1, 1), "501");
    }
}

TEST_F(Dialogs, NamesAreCleanedAndAnEmptyOneKeepsTheOld) {
    struct Case {
        const char* typed;
        // The cases run in order on one crew member, so the two blank entries keep the Bob stored
        // by the first. Control characters are dropped and the name is cut to 20 characters, here
        // after the t.
        const char* stored;
    } cases[] = {{"Bob", "Bob"},
                 {"", "Bob"},
                 {"   ", "Bob"},
                 {"An\x01na\n", "Anna"},
                 {"Abcdefghijklmnopqrstuvwxyz", "Abcdefghijklmnopqrst"},
                 {"<b>Ed</b>", "<b>Ed</b>"}};
    SkinsMenuController& skins = Skins();
    for (const Case& c : cases) {
        skins.Name->SetTextWithoutNotify(c.typed);
        skins.UpdateName();
        EXPECT_EQ(GameManager::Progress().CharNames[0], c.stored) << c.typed;
    }
    // Shown as typed, markup and all.
    EXPECT_FALSE(skins.Name->textComponent()->richText());
    hud.ui->HideCustomiseCrowdMembersPressed();
    EXPECT_EQ(Restart().StartBods(), 2);
    // The name must come back from the save unchanged, with its angle brackets neither stripped
    // nor escaped.
    EXPECT_EQ(GameManager::Progress().CharNames[0], "<b>Ed</b>");
}

TEST_F(Dialogs, SteppingThroughTheCrewWrapsAndTheSelectionFollowsAShrinkingCrew) {
    SkinsMenuController& skins = Skins();
    skins.NextPlayerPressed();
    EXPECT_EQ(skins.SelectedPlayer, 1);
    skins.NextPlayerPressed();
    EXPECT_EQ(skins.SelectedPlayer, 0);
    skins.PrevPlayerPressed();
    EXPECT_EQ(skins.SelectedPlayer, 1);
    // Member 1 is selected when the crew shrinks to one. The colour must then go to member 0, not
    // to the slot of a member who is no longer there.
    gm->SetStartBods(1);
    skins.UpdateColour(0xFF0000);
    EXPECT_EQ(skins.SelectedPlayer, 0);
    EXPECT_EQ(GameManager::Progress().CharColours[0], 0xFF0000);
    EXPECT_EQ(GameManager::Progress().CharColours[1] == 0xFF0000, false);
}

TEST_F(Dialogs, APalettePickOutsideThePictureOrOnItsCornerChangesNothing) {
    SkinsMenuController& skins = Skins();
    auto* picker = hud.ui->SkinsMenu->GetInChildren<ColorPicker>(true);
    ASSERT_NE(picker, nullptr);
    Rect r = picker->picture->gameObject().Get<RectTransform>()->GetScreenRect();
    GameManager::Progress().CharColours[0] = 0x123456;
    EXPECT_FALSE(picker->PickAt({r.x - 5, r.y + r.height / 2}));
    // Inside the rectangle but at its very corner, so testing the bounds alone is not enough; the
    // transparency of the picture has to count too.
    EXPECT_FALSE(picker->PickAt({r.x + 1, r.yMax() - 1}));  // the transparent rounded corner
    EXPECT_EQ(GameManager::Progress().CharColours[0], 0x123456);
    // The middle row holds the full colours; the left edge is pure red.
    EXPECT_TRUE(picker->PickAt({r.x + 0.5f, r.y + r.height / 2}));
    const int rgb = GameManager::Progress().CharColours[0];
    // The colour is packed as 0xRRGGBB. The pick is half a pixel in from the edge, so the channels
    // are given a small margin instead of being compared with pure red.
    EXPECT_GE(rgb >> 16, 0xF0);
    EXPECT_LE(rgb >> 8 & 0xFF, 0x10);
    EXPECT_LE(rgb & 0xFF, 0x10);
    EXPECT_EQ(gm->CurrentSkinColour1(), rgb);
    EXPECT_EQ(ColorPicker::ToRgb(skins.Player->color()), rgb);
}

TEST_F(Dialogs, StatisticsCountFromTheStartingLevelsAndChartTheLastDrops) {
    // 3725 seconds are 3600 + 2 x 60 + 5, shown as 01:02:05. It is set before the dialog opens,
    // because the text is read right after opening.
    GameManager::Progress().PlayedSeconds = 3725;
    auto& stats = Dialog<StatsDlgController>(&UIController::StatsDlg);
    EXPECT_NE(stats.Stats1Text->text().find("Total Upgrades:  0\n"), std::string::npos);
    EXPECT_NE(stats.Stats1Text->text().find("Total Achievements:  0\n"), std::string::npos);
    EXPECT_NE(stats.Stats1Text->text().find("Played Time:  01:02:05\n"), std::string::npos);
    EXPECT_EQ(stats.Stats2Text->text().substr(0, 13), "Concussions: ");
    // The payout list is static and outlives a single test, so it is emptied here and again at the
    // end.
    RoundOverController::RecentPayouts.clear();
    for (int i = 1; i <= 25; ++i) RoundOverController::RecentPayouts.push_back(i);
    while (RoundOverController::RecentPayouts.size() > RoundOverController::kRecentPayouts)
        RoundOverController::RecentPayouts.pop_front();
    // The dialog was opened before the payouts were added, so the chart has to be drawn again.
    stats.ShowGeneral();
    ASSERT_EQ(stats.PayoutBars.size(), 20u);
    EXPECT_FLOAT_EQ(stats.PayoutBars.back()->fillAmount(), 1.f);
    // Of 25 payouts the last 20 remain, 6 to 25. Bars are scaled by the largest, so the newest is
    // full and the oldest fills 6/25.
    EXPECT_FLOAT_EQ(stats.PayoutBars.front()->fillAmount(), 6.f / 25.f);
    RoundOverController::RecentPayouts.clear();
}

TEST_F(Dialogs, EscapeClosesTheTopDialogFirst) {
    ShopController& shop = Shop();
    gm->SetCoins(0);
    shop.BuyUpgradePressed(5);
    ASSERT_TRUE(shop.BuyWithAd->activeSelf());
    // Holds the key down for one frame and then lets go, so that each call counts as a separate
    // press and closes just one dialog.
    auto escape = [this] {
        Input::SetKey(Key::Escape, true);
        scene->Frame(1.f / 60.f);
        Input::SetKey(Key::Escape, false);
        Input::EndFrame();
    };
    escape();
    EXPECT_FALSE(shop.BuyWithAd->activeSelf());
    EXPECT_TRUE(hud.shop->activeSelf());
    escape();
    EXPECT_FALSE(hud.shop->activeSelf());
    hud.ui->ShowStatsDlg(true);
    escape();
    EXPECT_FALSE(hud.ui->StatsDlg->activeSelf());
}

TEST_F(Dialogs, OnlyWebAddressesAreOpened) {
    struct Case {
        const char* address;
        // The scheme is matched without regard to case, something must follow it, and a space or
        // line break anywhere makes the address unacceptable.
        bool opened;
    } cases[] = {{"https://example.com/game", true}, {"HTTP://example.com", true}, {"http://", false},
                 {"javascript:alert(1)", false},    {"file:///etc/passwd", false}, {"https://a.com/x y", false},
                 {"", false},                        {"https://a.com/\n", false}};
    std::vector<std::string> opened;
    hud.ui->OpenAddress = [&](const std::string& a) { opened.push_back(a); };
    for (const Case& c : cases) {
        opened.clear();
        EXPECT_EQ(hud.ui->OpenWebAddress(c.address), c.opened) << c.address;
        // The refusal must also keep the callback from being called, not just return false.
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u) << c.address;
    }
}

TEST_F(Dialogs, TheReviewPromptAsksOnceAndNeverAfterARating) {
    std::vector<std::string> opened;
    hud.ui->OpenAddress = [&](const std::string& a) { opened.push_back(a); };
    hud.ui->ReviewAddress = "https://example.com/review";
    // Set before the shop opens, since opening it is when the prompt is decided on.
    GameManager::Progress().SessionSeconds = 500;
    ShopController& shop = Shop();
    ASSERT_TRUE(shop.ReviewDialog->activeSelf());
    shop.ReviewPressed();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/review"});
    EXPECT_EQ(Serialise::LoadInt("ReviewTryCount", -1), 4);
    hud.shop->SetActive(false);
    // Clears the flag before reopening, so the prompt can stay shut only if the rating is
    // remembered somewhere other than in this flag.
    shop.TriedRating = false;
    hud.shop->SetActive(true);
    EXPECT_FALSE(shop.ReviewDialog->activeSelf());
}

}  // namespace
}  // namespace ts::test
