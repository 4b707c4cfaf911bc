/*
 * Gives goats a type of their own, with AnimalController's behaviour unchanged.
 */
#pragma once
#include "game/town/AnimalController.h"

namespace ts {

class GoatController : public AnimalController {};

}  // namespace ts
