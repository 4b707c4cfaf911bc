#pragma once
// The landing field's blocks: low pads worth 1, 2 or 5 with a narrow gap between neighbours, so a
// member landing on the field hits pads and the ground between them.
#include <vector>

#include "game/mountain/BonusBlockGenerator.h"

namespace ts {

std::vector<BonusBlockGenerator::BlockTemplate> MakeBonusBlockTemplates();

}  // namespace ts
