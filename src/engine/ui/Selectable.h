#pragma once
#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Graphic.h"

namespace ts {

class UISystem;

// Something the player can press. The UI system tells it about the pointer; it keeps the state its target
// graphic is tinted by. Hits on any graphic of its object or of its children reach it.
class Selectable : public Behaviour {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool v) { interactable_ = v; }
    // Interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

    // Unless set, the first graphic on the same object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) {
        target_.Reset(g);
        targetSet_ = true;
    }
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& c) { colors_ = c; }

    State state() const;
    // The tint for the current state, to be multiplied into the target graphic's colour.
    Color Tint() const;
    bool isPointerDown() const { return pointerDown_; }

protected:
    friend class UISystem;
    void OnDisable() override;
    virtual void OnPointerDown() {}
    // Released over this selectable after being pressed on it, while interactable.
    virtual void OnPointerClick() {}

private:
    bool interactable_ = true;
    Weak<Graphic> target_;
    bool targetSet_ = false;
    ColorBlock colors_;
    bool pointerDown_ = false;
    bool hovered_ = false;
};

}  // namespace ts
