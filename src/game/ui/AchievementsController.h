#pragma once
// The fifteen lifetime ladders: their tables, the check the whole game runs after anything that can raise a
// statistic, and the list that shows every ladder with its level and next goal.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class GameObject;

enum class eAchievement {
    Cash, SpentCash, CrowdSize, MountainUnlocked, DamageDone, FallDistance, Upgrades, Jumps, Cuts, Bruises,
    Ligaments, Bones, Concussions, BrainDamage, Bonuses, Max
};

class AchievementsController : public Behaviour {
public:
    static constexpr int kCount = static_cast<int>(eAchievement::Max);
    static const std::array<const char*, kCount> Names;    // each ends in a blank, before the level
    static const std::array<const char*, kCount> Details;  // "%1" stands for the next threshold
    static inline eAchievement LastAchievement = eAchievement::Max;

    // One row per achievement: child 0 the title label, child 1 the goal label.
    std::vector<Weak<GameObject>> Objects;

    // -1 once complete; otherwise the statistic the next level needs (0 for a level outside the tables).
    static double GetAchievementCost(eAchievement achievement);
    static double Statistic(eAchievement achievement);
    static bool CheckAchievement();
    // Raises every ladder its statistic has reached, announces the last one raised and saves the levels.
    static void UpdateAchievements();
    static int GetUnlockedMountains();
    static int GetTotalUpgrades();
    // Achievement levels earned beyond the starting levels.
    static int GetTotalAchievements();
    static std::string TitleText(eAchievement achievement);
    static std::string GoalText(eAchievement achievement);

    void UpdateUI();

protected:
    void OnEnable() override { UpdateUI(); }
};

}  // namespace ts
