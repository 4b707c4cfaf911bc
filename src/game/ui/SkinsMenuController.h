#pragma once
// The customising booth: step through the crew one member at a time, colour each from the palette and
// give it a name.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "game/ui/DialogController.h"

namespace ts {

class GameObject;
class Image;
class InputField;
class Label;
class Texture;

class SkinsMenuController : public DialogController {
public:
    static constexpr int kMaxNameLength = 20;

    Weak<Image> Player;  // the preview, tinted with the member's colour
    Weak<InputField> Name;
    Weak<Label> MemberText;
    int SelectedPlayer = 0;

    // A typed name as it is stored: control characters dropped, blanks trimmed, at most 20 characters.
    static std::string CleanName(const std::string& typed);

    void PrevPlayerPressed();
    void NextPlayerPressed();
    void UpdateVisual();
    void UpdateColour(int rgb);
    void UpdateName();
    void UpdateUI() override { UpdateVisual(); }

private:
    int CrewSize() const;
};

// The palette: a picture whose pixels are the colours to pick. A press or drag on it picks the colour
// under the pointer; its transparent corners and anything outside it pick nothing.
class ColorPicker : public Behaviour {
public:
    std::shared_ptr<Texture> palette;
    Weak<Image> picture;        // the palette drawn on screen
    Weak<GameObject> pickerObj;  // the marker on the last pick
    Weak<SkinsMenuController> menu;
    int alphaTolerancy = 10;
    Color pickedColor{1, 1, 1, 1};

    // Picks the colour under a screen position; false (and nothing changed) off the picture or where it
    // is too transparent.
    bool PickAt(Vec2 screenPos);
    static int ToRgb(Color c);

protected:
    void Update() override;

private:
    bool tracking_ = false;
};

}  // namespace ts
