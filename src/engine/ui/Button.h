#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace ts {

// Calls onClick when pressed and released over it.
class Button : public Selectable {
public:
    UIEvent<> onClick;

protected:
    void OnPointerClick() override { onClick.Invoke(); }
};

}  // namespace ts
