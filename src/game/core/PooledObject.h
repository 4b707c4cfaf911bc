#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Weak.h"

namespace ts {

// One slot of a pool. The slot is free while its object is switched off; there is no separate flag.
struct PooledObject {
    Weak<GameObject> Member;
};

}  // namespace ts
