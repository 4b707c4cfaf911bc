#pragma once
#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class GameObject;

// Sits on the chosen axes of Source's position for the first frames after it starts (Count - 1 of them),
// then stays where it was left. Without a source it does nothing.
class AttachToController : public Behaviour {
public:
    Weak<GameObject> Source;
    bool Xaxis = false, Yaxis = false, Zaxis = false;
    int Count = 20;

protected:
    void Update() override;
};

}  // namespace ts
