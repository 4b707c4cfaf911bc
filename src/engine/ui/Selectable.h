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
    // Chosen with the keys or a pad: drawn highlighted, with the focus ring round it.
    bool isSelected() const { return selected_; }
    // Where keys and pads land first when nothing is chosen yet: the one action its screen wants.
    bool focusFirst() const { return focusFirst_; }
    void SetFocusFirst(bool v) { focusFirst_ = v; }

protected:
    friend class UISystem;
    void OnDisable() override;
    virtual void OnPointerDown() {}
    // Released over this selectable after being pressed on it, while interactable.
    virtual void OnPointerClick() {}
    // Confirmed with Enter or a pad's A while chosen: what a click does, unless it says otherwise.
    virtual void OnSubmit() { OnPointerClick(); }

private:
    bool interactable_ = true;
    Weak<Graphic> target_;
    bool targetSet_ = false;
    ColorBlock colors_;
    bool pointerDown_ = false;
    bool hovered_ = false;
    bool selected_ = false;
    bool focusFirst_ = false;
};

}  // namespace ts
