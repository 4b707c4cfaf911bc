#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Weak.h"

namespace ts {

class Canvas;
class GameObject;
class Graphic;

// Keeps its UI element over Target's place on the screen, as the main camera sees it. While Target is
// behind the camera the element's pictures and texts are hidden instead of showing at the mirrored spot.
class TravelWorldToCanvas : public Behaviour {
public:
    Weak<ts::Canvas> Canvas;
    Weak<GameObject> Target;

    bool HiddenBehindCamera() const { return hidden_; }

protected:
    void Update() override;

private:
    void Hide(bool hide);
    bool hidden_ = false;
    std::vector<Weak<Graphic>> hiddenGraphics_;
};

}  // namespace ts
