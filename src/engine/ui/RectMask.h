#pragma once
#include "engine/core/Component.h"

namespace ts {

// Cuts what its object's children draw to the object's rect, and lets no tap reach them outside it:
// the window of a scrolling list.
class RectMask : public Component {};

}  // namespace ts
