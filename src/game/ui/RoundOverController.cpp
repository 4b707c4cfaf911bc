/*
 * Prices the injuries of the drop that just ended, credits the money and writes the breakdown.
 * Compute only returns a Payout; Show takes one, adds it to the lifetime earnings, the coins and
 * the recent payouts, and passes the same Payout to Stats1 and Stats2, so the labels show what was
 * credited. The bonus percentages are not part of the Payout: Stats2 reads them again from the
 * saved progress, which therefore has to stay as it was when Compute ran.
 */
#include "game/core/CurrentGame.h"
#include "game/core/Saturating.h"
#include "game/ui/RoundOverController.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"
#include "game/core/GameManager.h"
#include "game/core/Idle.h"
#include "game/core/Utils.h"

namespace ts {

namespace {
std::string Money(double v) { return Utils::NumberToString(v, false); }

void Line(std::string& out, const std::string& line) {
    out += line;
    out += '\n';
}
}  // namespace

RoundOverController::Payout RoundOverController::Compute(const GameManager& gm) {
    Payout p;
    // The order is the kind number, 0 for cuts to 5 for brain damage. The rewards array, the
    // injuries table in Stats1 and the pointers in Show follow the same order, so a change here
    // has to be made in all of them.
    const int counts[] = {gm.Cuts, gm.Bruises, gm.TornLigaments, gm.BrokenBones, gm.Concussions, gm.BrainDamage};
    for (int k = 0; k < 6; ++k) {
        p.rewards[static_cast<size_t>(k)] = Idle::GetInjuryReward(k, counts[k]);
        p.damageCash = FiniteAmount(p.damageCash + p.rewards[static_cast<size_t>(k)]);
    }
    const double d = p.damageCash;
    // Each bonus is a share of the damage cash alone, so bonuses do not compound. With 600 of
    // damage cash, mountain index 2 adds 600 * 2 / 3 = 400, a Multiplier of 3 adds 900 and a
    // Multiplier2 of 25 adds 150, for a total of 2050. The index counts from zero, so the first
    // mountain adds nothing.
    p.mountainBonus = FiniteAmount(d * GameManager::Progress().CurrentMountain / 3);
    p.pickupBonus = FiniteAmount(d * GameManager::Progress().Multiplier * 0.5);
    p.landingBonus = FiniteAmount(d * GameManager::Progress().Multiplier2 / 100);
    p.total = FiniteAmount(d + p.mountainBonus + p.pickupBonus + p.landingBonus);
    return p;
}

std::string RoundOverController::Stats1(const GameManager& gm, const Payout& pay) {
    const std::pair<const char*, int> injuries[] = {
        {"Cuts", gm.Cuts},         {"Bruises", gm.Bruises},         {"Torn Ligaments", gm.TornLigaments},
        {"Broken Bones", gm.BrokenBones}, {"Concussions", gm.Concussions}, {"Brain Damage", gm.BrainDamage}};
    std::string out;
    Line(out, "<#FF7100>Injuries</color>");
    for (size_t k = 0; k < 6; ++k)
        Line(out, std::string(injuries[k].first) + ":  " + std::to_string(injuries[k].second) + "  (+$" +
                      Money(pay.rewards[k]) + ")");
    Line(out, "");
    Line(out, "<#FF7100>Broken bone analysis</color>");
    // The first eight bones; Stats2 opens with the other eight, so the two labels read on as one
    // list.
    const std::pair<const char*, int> bones[] = {
        {"Head", gm.Head},         {"Neck", gm.Neck},         {"Back", gm.Back},
        {"Rib", gm.Ribs},          {"Left hip", gm.LeftHip},  {"Left leg", gm.LeftLeg},
        {"Left foot", gm.LeftFoot}, {"Left shoulder", gm.LeftShoulder}};
    for (auto& [name, count] : bones) Line(out, std::string(name) + " breaks:  " + std::to_string(count));
    return out;
}

std::string RoundOverController::Stats2(const GameManager& gm, const Payout& pay) {
    std::string out;
    const std::pair<const char*, int> bones[] = {
        {"Left arm", gm.LeftArm},   {"Left hand", gm.LeftHand},           {"Right hip", gm.RightHip},
        {"Right leg", gm.RightLeg}, {"Right foot", gm.RightFoot},         {"Right shoulder", gm.RightShoulder},
        {"Right arm", gm.RightArm}, {"Right hand", gm.RightHand}};
    for (auto& [name, count] : bones) Line(out, std::string(name) + " breaks:  " + std::to_string(count));
    Line(out, "");
    Line(out, "<#FF7100>Other stuff</color>");
    Line(out, "Total damage:  " + std::to_string(gm.Damage) + "N");
    Line(out, "Total fall distance:  " + std::to_string(gm.FallHeight) + "m");
    Line(out, "Damage cash:  $" + Money(pay.damageCash));
    // Every amount paid has its line, and each bonus says what it is a share of the damage cash for, so
    // the lines add up to the total.
    Line(out, "Mountain bonus:  $" + Money(pay.mountainBonus) + "  (+" +
                  Utils::RoundNumber(GameManager::Progress().CurrentMountain * 100.0 / 3) + "% on mountain " +
                  std::to_string(GameManager::Progress().CurrentMountain + 1) + ")");
    // Multiplier * 50 is the 0.5 of Compute as a percentage: 3 power-ups read as +150%. A bonus of
    // zero can lose its line without upsetting the sum, while the mountain line stays even at 0%.
    if (pay.pickupBonus > 0)
        Line(out, "Pickup bonus:  $" + Money(pay.pickupBonus) + "  (+" + std::to_string(GameManager::Progress().Multiplier * 50) +
                      "% for " + std::to_string(GameManager::Progress().Multiplier) + " power-ups)");
    if (pay.landingBonus > 0)
        Line(out, "Landing bonus:  $" + Money(pay.landingBonus) + "  (+" + std::to_string(GameManager::Progress().Multiplier2) +
                      "% from landing blocks)");
    Line(out, "Total payout: +$" + Money(pay.total));
    return out;
}

void RoundOverController::Show(bool) {
    GameManager* gm = CurrentGame();
    if (!gm) {
        Log::Error("RoundOverController: no game state, the drop cannot be paid");
        return;
    }
    Payout pay = Compute(*gm);
    // Only the plain injury rewards go into these per-kind totals. The three bonuses belong to no
    // kind and reach the player through the total alone.
    double* earnt[] = {&GameManager::Progress().EarntCuts,        &GameManager::Progress().EarntBruises,
                       &GameManager::Progress().EarntTornLigaments, &GameManager::Progress().EarntBrokenBones,
                       &GameManager::Progress().EarntConcussions,   &GameManager::Progress().EarntBrainDamage};
    for (size_t k = 0; k < 6; ++k) *earnt[k] = FiniteAmount(*earnt[k] + pay.rewards[k]);
    gm->AddCoins(pay.total, true);
    // The newest payout goes to the back and the oldest leaves from the front, so the 21st pushes
    // out the first. The statistics chart relies on this order.
    RecentPayouts.push_back(pay.total);
    while (RecentPayouts.size() > kRecentPayouts) RecentPayouts.pop_front();

    if (Label* l = Stats1Text.Get()) l->SetText(Stats1(*gm, pay));
    if (Label* l = Stats2Text.Get()) l->SetText(Stats2(*gm, pay));
    if (Label* l = WinningsText.Get()) l->SetText("Winnings $" + Money(pay.total));
}

}  // namespace ts
