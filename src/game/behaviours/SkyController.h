#pragma once
#include "engine/core/Component.h"

namespace ts {

// Keeps the sky dome centred on the main camera, so the sky stays at the same distance wherever the
// camera flies and the dome's rim never comes into view.
class SkyController : public Behaviour {
protected:
    void LateUpdate() override;
};

}  // namespace ts
