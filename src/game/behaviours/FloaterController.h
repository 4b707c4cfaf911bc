#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class TextLabel3D;

// A text that pops up to full size in a fifth of a second, rises and vanishes after a second.
class FloaterController : public Behaviour {
public:
    Weak<TextLabel3D> Text;
    float Timer = 0;
    float Scale = 0;

    void Show(const std::string& text);

protected:
    void Update() override;
};

}  // namespace ts
