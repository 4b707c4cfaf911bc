/*
 * Builds the lifetime statistics as a flat list of text lines and draws the recent payouts as a
 * bar chart. Lines produces the whole list, and JoinLines turns any stretch of it into label text;
 * ShowGeneral uses the pair to fill two columns, and the shop uses them for its single statistics
 * tab. The chart reads RoundOverController::RecentPayouts, which lasts only for the session, while
 * most of the text comes from the saved progress.
 */
#include "game/ui/StatsDlgController.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/BoneCounters.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"
#include "game/ui/AchievementsController.h"
#include "game/ui/RoundOverController.h"

namespace ts {

namespace {
std::string Money(double v) { return Utils::NumberToString(v, false); }

// In the order of eBone: Lines casts the index of this table to eBone to fetch the matching count,
// so a label out of place would show another bone's breaks.
const char* const kBoneLabels[kBoneCount] = {
    "Head", "Neck", "Back", "Rib", "Left hip", "Left leg", "Left foot", "Left shoulder", "Left arm", "Left hand",
    "Right hip", "Right leg", "Right foot", "Right shoulder", "Right arm", "Right hand"};
}  // namespace

std::vector<std::string> StatsDlgController::Lines(const char* colour) {
    // May be null. Cash and crowd size then read 0, and the other figures do not need the game
    // object.
    GameManager* gm = CurrentGame();
    // The colour becomes the opening tag, so "#ffff20" gives a heading that starts with <#ffff20>.
    auto heading = [colour](const char* text) { return std::string("<") + colour + ">" + text + "</color>"; };
    std::vector<std::string> out;
    out.push_back(heading("General"));
    out.push_back("Cash:  $" + Money(gm ? gm->Coins() : 0));
    out.push_back("Lifetime Cash:  $" + Money(GameManager::Progress().TotalCoins));
    out.push_back("Spent Cash:  $" + Money(GameManager::Progress().TotalSpentCoins));
    out.push_back("Crowd Size:  " + std::to_string(gm ? gm->StartBods() : 0));
    out.push_back("Played Time:  " + Utils::TimeToHMSString(GameManager::Progress().PlayedSeconds, false));
    out.push_back("Session Time:  " + Utils::TimeToHMSString(GameManager::Progress().SessionSeconds, false));
    out.push_back("Total Damage:  " + Money(GameManager::Progress().TotalDamage) + "N");
    out.push_back("Total Fall Distance:  " + Money(GameManager::Progress().TotalFallHeight) + "m");
    out.push_back("Total Upgrades:  " + std::to_string(AchievementsController::GetTotalUpgrades()));
    out.push_back("Total Jumps:  " + Money(GameManager::Progress().TotalJumps));
    out.push_back("Total Jumpers:  " + Money(GameManager::Progress().TotalJumpers));
    out.push_back("Total Achievements:  " + std::to_string(AchievementsController::GetTotalAchievements()));
    out.push_back("Total Bonuses:  " + std::to_string(GameManager::Progress().TotalBonuses));
    // Blank lines and headings are entries like any other and count towards kFirstColumnLines.
    // Adding or removing an entry therefore moves the place where ShowGeneral splits the columns.
    out.push_back("");
    out.push_back(heading("Lifetime Injuries"));
    // How often each injury happened and what it earned. The earnings are those added by
    // RoundOverController::Show, which leaves the bonuses out, so they do not add up to the
    // lifetime cash.
    const std::pair<const char*, std::pair<int, double>> injuries[] = {
        {"Cuts", {GameManager::Progress().TotalCuts, GameManager::Progress().EarntCuts}},
        {"Bruises", {GameManager::Progress().TotalBruises, GameManager::Progress().EarntBruises}},
        {"Torn Ligaments", {GameManager::Progress().TotalTornLigaments, GameManager::Progress().EarntTornLigaments}},
        {"Broken Bones", {GameManager::Progress().TotalBrokenBones, GameManager::Progress().EarntBrokenBones}},
        {"Concussions", {GameManager::Progress().TotalConcussions, GameManager::Progress().EarntConcussions}},
        {"Brain Damage", {GameManager::Progress().TotalBrainDamage, GameManager::Progress().EarntBrainDamage}}};
    for (const auto& [name, v] : injuries)
        out.push_back(std::string(name) + ":  " + std::to_string(v.first) + "  (+$" + Money(v.second) + ")");
    out.push_back("");
    out.push_back(heading("Lifetime Broken Bone Analysis"));
    for (int b = 0; b < kBoneCount; ++b)
        out.push_back(std::string(kBoneLabels[b]) + " breaks:  " +
                      std::to_string(GameManager::Progress().TotalBone(static_cast<eBone>(b))));
    return out;
}

std::string StatsDlgController::JoinLines(const std::vector<std::string>& lines, size_t from, size_t to) {
    std::string out;
    // Takes the lines from "from" up to but not including "to", and stops early at the end of the
    // list. A start past the end gives an empty text, so a short list just leaves the second
    // column blank.
    for (size_t i = from; i < lines.size() && i < to; ++i) {
        out += lines[i];
        out += '\n';
    }
    return out;
}

void StatsDlgController::ShowGeneral() {
    std::vector<std::string> lines = Lines("#ffff20");
    if (Label* l = Stats1Text.Get()) l->SetText(JoinLines(lines, 0, kFirstColumnLines));
    if (Label* l = Stats2Text.Get()) l->SetText(JoinLines(lines, kFirstColumnLines));
    ShowChart();
}

void StatsDlgController::ShowChart() {
    const auto& payouts = RoundOverController::RecentPayouts;
    double best = 0;
    for (double p : payouts) best = std::max(best, p);
    // The newest drop is always the right-most bar.
    size_t first = payouts.size() > PayoutBars.size() ? payouts.size() - PayoutBars.size() : 0;
    size_t shown = payouts.size() - first;
    // The number of bars left empty on the left. With 10 bars and 3 payouts, first is 0 and offset
    // is 7, so bars 7 to 9 show payouts 0 to 2. With 12 payouts, first is 2 and offset is 0, and
    // the two oldest are left out.
    size_t offset = PayoutBars.size() - shown;
    for (size_t i = 0; i < PayoutBars.size(); ++i) {
        Image* bar = PayoutBars[i].Get();
        // A missing bar is skipped without moving the others, since each value depends on the
        // bar's own index.
        if (!bar) continue;
        double v = i >= offset ? payouts[first + i - offset] : 0;
        // Bars are scaled to the best payout. With no payouts, or only zeros, best stays 0 and
        // each bar is emptied without dividing by it.
        bar->SetFillAmount(best > 0 ? static_cast<float>(v / best) : 0.f);
    }
    if (Label* l = PayoutCaption.Get())
        l->SetText(payouts.empty() ? "Payouts of your last drops show here"
                                   : "Last " + std::to_string(shown) + " drops, best $" + Money(best));
}

}  // namespace ts
