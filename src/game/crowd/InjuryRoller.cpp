/*
 * Books one knock through GameManager: a head knock above a threshold books one kind of head
 * injury and returns, and anything else goes through four percentage rolls that grow with the
 * damage. Higher enhancement levels lower the thresholds and raise the counts.
 */
#include "game/crowd/InjuryRoller.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "game/core/GameManager.h"

namespace ts {

// Level 90 gives 115 - 20 = 95; from level 203 on the floor of 70 holds.
float InjuryRoller::BrainDamageThreshold(int level) { return std::max(70.f, 115.f - level / 4.5f); }
float InjuryRoller::ConcussionThreshold(int level) { return std::max(50.f, 90.f - level / 5.f); }

bool InjuryRoller::Chance(float percent) { return std::min(100.f, percent) > Random::Range(0, 100); }

void InjuryRoller::Roll(GameManager& game, ColliderPart part, float damage) {
    const auto& L = GameManager::Progress().EnhacementLevels;
    if (part == ColliderPart::Head) {
        // Tested before concussion because its threshold is the higher one; the other way round,
        // concussion would catch these knocks too.
        if (damage > BrainDamageThreshold(L[5])) {
            game.AddBrainDamage(Count(L[5]));
            game.AddDamage(static_cast<int>(damage));
            return;
        }
        if (damage > ConcussionThreshold(L[4])) {
            game.AddConcussions(Count(L[4]));
            game.AddDamage(static_cast<int>(damage));
            return;
        }
    }
    // Four independent rolls, always all four draws, in this order.
    if (Chance(0.7f * damage + L[0] / 100.f)) game.AddCuts(part, Count(L[0]));
    if (Chance(damage + L[1] / 100.f)) game.AddBruises(part, Count(L[1]));
    if (Chance(0.55f * damage + L[2] / 100.f)) game.AddTornLigaments(part, Count(L[2]));
    if (Chance(0.5f * damage + L[3] / 100.f)) game.AddBrokenBones(part, Count(L[3]));
    game.AddDamage(static_cast<int>(std::max(damage, 1.f)));
}

}  // namespace ts
