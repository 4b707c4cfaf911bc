#pragma once
// The HUD's building blocks, laid out the way an editor would: anchored rects, styled panels, captions,
// icon buttons and dialog frames, all in the HudStyle look.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Label.h"

namespace ts {

class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Toggle;

// A dialog: a dimmed screen that catches every tap (the object shown and hidden), the panel on it, and the
// panel's close button.
struct DialogFrame {
    GameObject* root = nullptr;
    GameObject* panel = nullptr;
    Button* close = nullptr;
};

class HudWidgets {
public:
    // An element anchored at one point of its parent, its pivot at pos from there.
    static RectTransform& Place(GameObject& g, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    // An element covering part of its parent (anchors as fractions), inset by the margin.
    static RectTransform& Stretch(GameObject& g, Vec2 min, Vec2 max, float margin = 0);

    // Text that shows but never catches a tap: a tap on a prompt must still reach the game beneath.
    static Label& Text(GameObject& g, const std::string& text, int size, TextAnchor align, Color color);
    static Label& TextChild(Scene& scene, GameObject& parent, const std::string& name, const std::string& text, int size,
                            TextAnchor align, Color color);
    // A flat or styled panel; catchesTaps makes it block what lies beneath.
    static Image& Panel(GameObject& g, Color color, bool catchesTaps);
    static Image& Icon(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                       Vec2 pos, float side);

    // A pressable rounded panel with a caption and, when sprite is not empty, an icon left of it.
    static Button& MakeButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& caption,
                              const std::string& sprite, Vec2 anchor, Vec2 pos, Vec2 size, Color fill, Color edge);
    // A round button carrying only an icon.
    static Button& IconButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite,
                              Vec2 anchor, Vec2 pos, float side, Color fill, Color edge);
    // An on/off box: its tick shows while it is on.
    static Toggle& MakeToggle(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos);

    // A pad button's glyph astride a top corner of an element (a button: {0, 1} its top-left, {1, 1} its
    // top-right), shown only while the player plays with a pad: the button that does what the element does. The
    // focus ring's own badge takes the top-left corner of the button it is on.
    static Image& PadGlyph(Scene& scene, GameObject& element, const std::string& sprite, float height,
                           Vec2 corner = {1, 1});
    // Hides the element's graphics while the player plays with a pad (a tapping hand).
    static void PointerOnly(GameObject& element);
    // The label says pointerText, or padText while the player plays with a pad.
    static void PadWords(Label& label, const std::string& pointerText, const std::string& padText);

    // A titled dialog of the given panel size, hidden; the close button calls onClose.
    static DialogFrame MakeDialog(Scene& scene, GameObject& parent, const std::string& name, const std::string& title,
                                  Vec2 size, std::function<void()> onClose);
};

}  // namespace ts
