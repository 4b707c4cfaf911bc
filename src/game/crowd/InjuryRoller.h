#pragma once
// Turns one scoring knock into injury bookings: head knocks past a threshold are concussions or brain
// damage; everything else rolls for cuts, bruises, torn ligaments and broken bones by impact speed.
#include "game/core/ColliderPart.h"

namespace ts {

class GameManager;

class InjuryRoller {
public:
    // How many injuries one booking counts at an enhancement level.
    static int Count(int level) { return level / 10 + 1; }
    static float BrainDamageThreshold(int level);
    static float ConcussionThreshold(int level);
    // Books the injuries of a knock of speed damage on part and adds it to the drop's damage.
    static void Roll(GameManager& game, ColliderPart part, float damage);

private:
    static bool Chance(float percent);
};

}  // namespace ts
