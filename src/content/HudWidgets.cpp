/*
 * Builds HUD elements out of scene objects. Place and Stretch give an object its rect, Text and
 * Panel give it something to draw, and the larger builders combine these into icons, buttons,
 * toggles and dialogs. Taps are settled here too: the backing panel of a pressable element catches
 * them, while the captions, icons and ticks on top let them through to it. Elements that depend on
 * the input device get a PadPrompt, which does the switching. Callers receive references to the
 * new components and attach the actions themselves, except for a dialog's close button.
 */
#include "content/HudWidgets.h"

#include "content/HudIcons.h"
#include "content/HudStyle.h"
#include "content/PadGlyphs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIIcons.h"
#include "game/ui/PadPrompt.h"

namespace ts {

// Both anchors sit on the same point, so the size delta is the element's full size and does not
// follow the parent's. For example, anchor {1, 1}, pos {-90, -90} and size 120 cover 30 to 150 in
// from the parent's top-right corner.
RectTransform& HudWidgets::Place(GameObject& g, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot) {
    auto& rt = g.Add<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return rt;
}

// With the anchors apart, the size delta is added to the span between them, so a negative one
// shrinks it. A margin of 16 gives -32, which is 16 off each side. No pivot is set here, and the
// inset is even only while the pivot is at the centre.
RectTransform& HudWidgets::Stretch(GameObject& g, Vec2 min, Vec2 max, float margin) {
    auto& rt = g.Add<RectTransform>();
    rt.SetAnchors(min, max);
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({-2 * margin, -2 * margin});
    return rt;
}

// Adds only the label, so the object's rect comes from Place or Stretch.
Label& HudWidgets::Text(GameObject& g, const std::string& text, int size, TextAnchor align, Color color) {
    auto& label = g.Add<Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(align);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

Label& HudWidgets::TextChild(Scene& scene, GameObject& parent, const std::string& name, const std::string& text,
                             int size, TextAnchor align, Color color) {
    GameObject& g = scene.Create(name, &parent);
    Stretch(g, {0, 0}, {1, 1});
    return Text(g, text, size, align, color);
}

Image& HudWidgets::Panel(GameObject& g, Color color, bool catchesTaps) {
    auto& image = g.Add<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(catchesTaps);
    return image;
}

Image& HudWidgets::Icon(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite,
                        Vec2 anchor, Vec2 pos, float side) {
    GameObject& g = scene.Create(name, &parent);
    Place(g, anchor, pos, {side, side});
    // White as the tint leaves the sprite's own colours unchanged. The image ignores taps so that
    // an icon on a button does not take the press.
    Image& image = Panel(g, HudStyle::kText, false);
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    return image;
}

Button& HudWidgets::MakeButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& caption,
                               const std::string& sprite, Vec2 anchor, Vec2 pos, Vec2 size, Color fill, Color edge) {
    GameObject& g = scene.Create(name, &parent);
    Place(g, anchor, pos, size);
    Panel(g, fill, true).SetStyle(HudStyle::ButtonStyle(edge));
    auto& button = g.Add<Button>();
    // For a 700 by 150 button the icon side is 90 and its centre lies 82.5 from the left, so it
    // covers 37.5 to 127.5. The label then moves right by 45 and narrows by 90, which puts it
    // between 90 and 700: its right edge stays put and only the left one gives way.
    float iconSide = size.y * 0.6f;
    // Icon and caption share the middle: the icon sits left of the text and the text makes room for it.
    if (!sprite.empty()) Icon(scene, g, name + "Icon", sprite, {0, 0.5f}, {size.y * 0.55f, 0}, iconSide);
    GameObject& label = scene.Create(name + "Label", &g);
    Stretch(label, {0, 0}, {1, 1});
    if (!sprite.empty()) {
        // Stretch has just added this rect, so Get finds it. The shift must stay half of the
        // narrowing, or the right edge of the label would move as well.
        label.Get<RectTransform>()->SetAnchoredPosition({iconSide * 0.5f, 0});
        label.Get<RectTransform>()->SetSizeDelta({-iconSide, 0});
    }
    Text(label, caption, HudStyle::kFontBody, TextAnchor::MiddleCenter, HudStyle::kText).SetWordWrap(false);
    return button;
}

Button& HudWidgets::IconButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& sprite,
                               Vec2 anchor, Vec2 pos, float side, Color fill, Color edge) {
    GameObject& g = scene.Create(name, &parent);
    Place(g, anchor, pos, {side, side});
    Panel(g, fill, true).SetStyle(HudStyle::RoundStyle(edge));
    auto& button = g.Add<Button>();
    Icon(scene, g, name + "Icon", sprite, {0.5f, 0.5f}, {0, 0}, side * 0.62f);
    return button;
}

Toggle& HudWidgets::MakeToggle(Scene& scene, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos) {
    GameObject& g = scene.Create(name, &parent);
    // The pivot is the middle of the right edge, so pos says where the box ends and it extends 120
    // to the left. This suits a box lined up against the right side of a row.
    Place(g, anchor, pos, {HudStyle::kTouch, HudStyle::kTouch}, {1, 0.5f});
    Panel(g, HudStyle::kPanelInner, true).SetStyle({24, 4, HudStyle::kMetal, {0, -4}, HudStyle::kShadow});
    auto& toggle = g.Add<Toggle>();
    GameObject& tick = scene.Create(name + "Tick", &g);
    // The margin leaves a tick of 88 within the 120 box.
    Stretch(tick, {0, 0}, {1, 1}, 16);
    Image& mark = Panel(tick, HudStyle::kAdvert, false);
    mark.SetSprite(UIIcons::kCheckMark);
    // The toggle is given the tick's image alone, so the box behind it stays visible in both
    // states.
    toggle.SetGraphic(&mark);
    return toggle;
}

// The shoulder sprite is wider than it is high by its own aspect, and other sprites get a square.
// The vertical offset always points down, so the corner has to be a top one; for a bottom corner
// it would push the glyph outwards. With a square glyph of 100, the centre lies 15 in and 15 down,
// leaving 35 outside the element on each of the two sides.
Image& HudWidgets::PadGlyph(Scene& scene, GameObject& element, const std::string& sprite, float height,
                            Vec2 corner) {
    const float width = sprite == PadGlyphs::kShoulder ? height * PadGlyphs::kShoulderAspect : height;
    GameObject& g = scene.Create(element.name() + "PadGlyph", &element);
    // A little inside the corner, so the glyph stays on the screen when its button sits at the edge.
    Place(g, corner, {(corner.x < 0.5f ? 0.15f : -0.15f) * width, -height * 0.15f}, {width, height});
    Image& image = Panel(g, {1, 1, 1, 1}, false);
    image.SetSprite(sprite);
    image.SetPreserveAspect(true);
    g.Add<PadPrompt>();
    return image;
}

// Uses the same component as PadGlyph with ForPad turned off, which reverses when the element
// shows.
void HudWidgets::PointerOnly(GameObject& element) { element.Add<PadPrompt>().ForPad = false; }

void HudWidgets::PadWords(Label& label, const std::string& pointerText, const std::string& padText) {
    // The prompt goes on the label's own object and receives both wordings.
    auto& prompt = label.gameObject().Add<PadPrompt>();
    prompt.PointerText = pointerText;
    prompt.PadText = padText;
}

// Builds a tree of root, panel, then title and close button. Everything hangs below the root, so
// activating or deactivating that one object is enough to show or hide the dialog.
DialogFrame HudWidgets::MakeDialog(Scene& scene, GameObject& parent, const std::string& name, const std::string& title,
                                   Vec2 size, std::function<void()> onClose) {
    DialogFrame out;
    GameObject& root = scene.Create(name, &parent);
    Stretch(root, {0, 0}, {1, 1});
    Panel(root, HudStyle::kScrim, true);
    out.root = &root;

    GameObject& panel = scene.Create(name + "Panel", &root);
    // Made for the reference screen: on a smaller one, or at a large UI size, the whole panel shrinks to fit.
    Place(panel, {0.5f, 0.5f}, {0, 0}, size).SetFitInParent(true, 24);
    Panel(panel, HudStyle::kPanel, true).SetStyle(HudStyle::PanelStyle());
    out.panel = &panel;

    GameObject& titleObject = scene.Create(name + "Title", &panel);
    // The width keeps 160 free at both sides so the title stays centred and clear of the close
    // button. For a panel 880 wide that leaves 560, and the button, which covers 30 to 150 from
    // the right edge, ends 10 short of the title.
    Place(titleObject, {0.5f, 1}, {0, -30}, {size.x - 2 * (HudStyle::kTouch + 40), 110}, {0.5f, 1});
    Text(titleObject, title, HudStyle::kFontTitle, TextAnchor::MiddleCenter, HudStyle::kPrimary).SetWordWrap(false);

    // Place positions the centre, so half the button's side is added to the gap of 30 to keep its
    // edges 30 from the panel's.
    out.close = &IconButton(scene, panel, name + "Close", HudIcons::kClose, {1, 1}, {-30 - HudStyle::kTouch / 2, -30 - HudStyle::kTouch / 2},
                            HudStyle::kTouch, HudStyle::kNeutral, HudStyle::kNeutralEdge);
    // The frame does not hide itself on a press: that is left to onClose or to a listener the
    // caller adds later.
    out.close->onClick.AddListener(std::move(onClose));
    root.SetActive(false);
    return out;
}

}  // namespace ts
