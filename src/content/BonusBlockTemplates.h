#pragma once
// The landing field's blocks: pads worth 1, 2 or 5 set into the landing ground, their tops flush with it,
// so a member landing on a pad strikes the ground as well.
#include <vector>

#include "game/mountain/BonusBlockGenerator.h"

namespace ts {

std::vector<BonusBlockGenerator::BlockTemplate> MakeBonusBlockTemplates();

}  // namespace ts
