#pragma once
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class Label;

// Blinks its text on and off, BlinkSpeed seconds each; after MaxBlinks blinks it hides its object
// (0 or below blinks for ever).
class BlinkController : public Behaviour {
public:
    float BlinkSpeed = 1.f;
    int MaxBlinks = -1;
    float Timer = 1.f;

    // Shows the object for `blinks` blinks. The phase is not restarted, so a notice shown again while it
    // blinks just gets its count back.
    void Show(int blinks);

protected:
    void Start() override;
    void Update() override;

private:
    Weak<Label> text_;
};

}  // namespace ts
