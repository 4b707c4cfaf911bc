/*
 * Picks a name with two random draws: one for the table, one for the entry.
 */
#include "content/StaticData.h"

#include "engine/core/Random.h"

namespace ts {

std::string StaticData::GetRandomName() {
    const std::vector<std::string>& names = Random::Range(0, 100) < 50 ? GirlsNames() : BoysNames();
    return names[static_cast<size_t>(Random::Range(0, static_cast<int>(names.size())))];
}

}  // namespace ts
