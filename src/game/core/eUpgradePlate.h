#pragma once
#include <cstdint>

namespace ts {

// The town's floor plates, by what stepping on one opens.
enum class eUpgradePlate : int32_t {
    StartGame = 0, HirePeople = 1, ShowStats = 2, ShowAchievements = 3, Hospital = 4,
    Leaderboard = 5, Upgrades = 6, Enhancements = 7, ShowSkins = 8, ShowMountains = 9,
};

// The doorways of the town's buildings; Exit is the way back out of any interior.
enum class eEntrance : int32_t { Office = 0, Shop = 1, Insurance = 2, Barbers = 3, Hospital = 4, Exit = 5 };

}  // namespace ts
