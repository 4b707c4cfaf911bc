#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class TextLabel3D;

// A score text that rises for a second and then goes back to its pool.
class ScoreRiseController : public Behaviour {
public:
    Weak<TextLabel3D> Text;
    float Timer = 2.f;

    void SetScore(const std::string& score);

protected:
    void FixedUpdate() override;
};

}  // namespace ts
