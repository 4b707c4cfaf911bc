#include "content/HudBuilder.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/BlinkController.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/StatusController.h"
#include "game/ui/StatusTextController.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kCash{1.f, 0.85f, 0.2f, 1};
constexpr Color kPanel{0.08f, 0.09f, 0.12f, 0.92f};
constexpr Color kButton{0.95f, 0.44f, 0.f, 1};

// Sprite ids of the feed's icons, in the line's icon order.
constexpr const char* kInjuryIcons[StatusTextController::kIconCount] = {
    "icon_broken_bone", "icon_cut", "icon_bruise", "icon_torn_ligament", "icon_concussion", "icon_brain_damage"};

// An element anchored at one point of its parent, its pivot at pos from there.
RectTransform& Place(GameObject& g, Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
    auto& rt = g.Add<RectTransform>();
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(pos);
    rt.SetSizeDelta(size);
    return rt;
}

// An element covering part of its parent (anchors as fractions), inset by the given margin.
RectTransform& Stretch(GameObject& g, Vec2 min, Vec2 max, float margin = 0) {
    auto& rt = g.Add<RectTransform>();
    rt.SetAnchors(min, max);
    rt.SetAnchoredPosition({0, 0});
    rt.SetSizeDelta({-2 * margin, -2 * margin});
    return rt;
}

// Text that shows but never catches a tap: a tap on the prompt must still reach the launch.
Label& Text(GameObject& g, const std::string& text, int size, TextAnchor align, Color color = kWhite) {
    auto& label = g.Add<Label>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetAlignment(align);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

Image& Panel(GameObject& g, Color color, bool catchesTaps) {
    auto& image = g.Add<Image>();
    image.SetColor(color);
    image.SetRaycastTarget(catchesTaps);
    return image;
}

Button& MakeButton(Scene& scene, GameObject& parent, const std::string& name, const std::string& caption,
                   Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& g = scene.Create(name, &parent);
    Place(g, anchor, pos, size);
    Panel(g, kButton, true);
    auto& button = g.Add<Button>();
    GameObject& label = scene.Create(name + "Label", &g);
    Stretch(label, {0, 0}, {1, 1});
    Text(label, caption, 48, TextAnchor::MiddleCenter);
    return button;
}

void BuildCounters(Scene& scene, GameObject& ui, UIController& hud) {
    GameObject& coins = scene.Create("CoinsText", &ui);
    Place(coins, {0, 1}, {40, -40}, {520, 90}, {0, 1});
    hud.CoinsText.Reset(&Text(coins, "0", 64, TextAnchor::MiddleLeft, kCash));

    GameObject& gems = scene.Create("GemsText", &ui);
    Place(gems, {1, 1}, {-40, -40}, {300, 90}, {1, 1});
    hud.GemsText.Reset(&Text(gems, "0", 64, TextAnchor::MiddleRight));
}

void BuildDropPrompts(Scene& scene, GameObject& ui, UIController& hud) {
    GameObject& tap = scene.Create("TapToLaunchText", &ui);
    Place(tap, {0.5f, 0.5f}, {0, 0}, {900, 140});
    Text(tap, "TAP TO LAUNCH", 96, TextAnchor::MiddleCenter);
    tap.SetActive(false);
    hud.TapToLaunchText.Reset(&tap);

    GameObject& instructions = scene.Create("Instructions", &ui);
    Place(instructions, {0.5f, 0}, {0, 160}, {1000, 200}, {0.5f, 0});
    Text(instructions, "Tap where the crew should fly: the further from the middle, the harder the throw", 44,
         TextAnchor::LowerCenter);
    instructions.SetActive(false);
    hud.Instructions.Reset(&instructions);

    GameObject& instructions2 = scene.Create("Instructions2", &ui);
    Place(instructions2, {0.5f, 0}, {0, 160}, {1000, 200}, {0.5f, 0});
    Text(instructions2, "Swipe to nudge the crew, switch to follow another member", 44, TextAnchor::LowerCenter);
    instructions2.SetActive(false);
    hud.Instructions2.Reset(&instructions2);

    GameObject& spectating = scene.Create("Spectating", &ui);
    Place(spectating, {0.5f, 1}, {0, -150}, {900, 80}, {0.5f, 1});
    hud.Spectating.Reset(&Text(spectating, "", 48, TextAnchor::MiddleCenter));

    GameObject& bonus = scene.Create("BonusNotification", &ui);
    Place(bonus, {0.5f, 0.72f}, {0, 0}, {800, 120});
    Text(bonus, "BONUS!", 96, TextAnchor::MiddleCenter, kCash);
    hud.BonusNotification.Reset(&bonus.Add<BlinkController>());
    bonus.SetActive(false);
}

Button& BuildSwitchButton(Scene& scene, GameObject& ui, UIController& hud) {
    Button& button = MakeButton(scene, ui, "SwitchPlayerButton", "SWITCH", {1, 0}, {-170, 170}, {260, 130});
    button.onClick.AddListener([hud = Weak<UIController>(&hud)] {
        if (hud) hud->SwitchFocusPressed();
    });
    button.gameObject().SetActive(false);
    hud.SwitchPlayerButton.Reset(&button.gameObject());
    return button;
}

void BuildJoystick(Scene& scene, GameObject& ui, UIController& hud) {
    GameObject& base = scene.Create("Input1", &ui);
    Place(base, {0, 0}, {0, 0}, {220, 220});
    Panel(base, {1, 1, 1, 0.25f}, false).SetSprite("joystick_base");
    GameObject& knob = scene.Create("Input2", &base);
    Place(knob, {0.5f, 0.5f}, {0, 0}, {110, 110});
    Panel(knob, {1, 1, 1, 0.6f}, false).SetSprite("joystick_knob");
    base.SetActive(false);
    hud.Input1.Reset(&base);
}

void BuildNotification(Scene& scene, GameObject& ui, UIController& hud) {
    GameObject& dialog = scene.Create("NotifyDlg", &ui);
    Place(dialog, {0.5f, 0.5f}, {0, 0}, {900, 560});
    Panel(dialog, kPanel, true);
    GameObject& title = scene.Create("Title", &dialog);
    Stretch(title, {0, 0.7f}, {1, 1}, 30);
    Text(title, "", 64, TextAnchor::MiddleCenter, kButton);
    GameObject& details = scene.Create("Details", &dialog);
    Stretch(details, {0, 0.3f}, {1, 0.7f}, 30);
    Text(details, "", 44, TextAnchor::MiddleCenter);
    Button& ok = MakeButton(scene, dialog, "NotifyOk", "OK", {0.5f, 0}, {0, 100}, {300, 120});
    ok.onClick.AddListener([dialog = Weak<GameObject>(&dialog)] {
        if (dialog) dialog->SetActive(false);
    });
    dialog.SetActive(false);
    hud.NotifyDlg.Reset(&dialog);
}

GameObject& BuildRoundOver(Scene& scene, GameObject& ui, UIController& hud, Hud& out) {
    GameObject& screen = scene.Create("RoundOver", &ui);
    Stretch(screen, {0.04f, 0.05f}, {0.96f, 0.95f});
    Panel(screen, kPanel, true);
    auto& controller = screen.Add<RoundOverController>();

    GameObject& winnings = scene.Create("WinningsText", &screen);
    Stretch(winnings, {0, 0.86f}, {1, 1}, 20);
    controller.WinningsText.Reset(&Text(winnings, "", 80, TextAnchor::MiddleCenter, kCash));
    GameObject& stats1 = scene.Create("Stats1Text", &screen);
    Stretch(stats1, {0, 0.14f}, {0.5f, 0.86f}, 30);
    controller.Stats1Text.Reset(&Text(stats1, "", 28, TextAnchor::UpperLeft));
    GameObject& stats2 = scene.Create("Stats2Text", &screen);
    Stretch(stats2, {0.5f, 0.14f}, {1, 0.86f}, 30);
    controller.Stats2Text.Reset(&Text(stats2, "", 28, TextAnchor::UpperLeft));

    Button& next = MakeButton(scene, screen, "NextButton", "NEXT", {0.5f, 0}, {0, 100}, {420, 140});
    next.onClick.AddListener([hud = Weak<UIController>(&hud)] {
        if (hud) hud->NextRoundPressed();
    });
    out.nextButton = &next;

    screen.SetActive(false);
    hud.RoundOver.Reset(&controller);
    return screen;
}

GameObject& BuildFeed(Scene& scene, GameObject& ui, StatusController& status) {
    // Lines rise 750 units above this point before they go, and drift right from 500 up: the container
    // sits low on the left so the feed keeps clear of the counters on either screen shape.
    GameObject& feed = scene.Create("StatusTexts", &ui);
    Place(feed, {0.3f, 0.25f}, {0, 0}, {0, 0});
    status.StatusTextParent.Reset(&feed);
    status.StatusTextTemplate = [](Scene& s, GameObject* parent) -> GameObject& { return MakeStatusLine(s, parent); };
    return feed;
}

}  // namespace

GameObject& MakeStatusLine(Scene& scene, GameObject* parent) {
    GameObject& line = scene.Create("StatusText", parent);
    // Pivot on the left edge: the feed places a line at minus half its width, which centres it on the
    // container.
    Place(line, {0.5f, 0.5f}, {0, 0}, {520, 64}, {0, 0.5f});
    auto& controller = line.Add<StatusTextController>();
    for (int i = 0; i < StatusTextController::kIconCount; ++i) {
        GameObject& icon = scene.Create(std::string("Icon") + std::to_string(i), &line);
        Place(icon, {0, 0.5f}, {32, 0}, {60, 60});
        Image& image = Panel(icon, kWhite, false);
        image.SetSprite(kInjuryIcons[i]);
        image.SetPreserveAspect(true);
        image.SetEnabled(false);
        controller.Images[static_cast<size_t>(i)].Reset(&image);
    }
    GameObject& text = scene.Create("Text", &line);
    Stretch(text, {0, 0}, {1, 1});
    text.Get<RectTransform>()->SetAnchoredPosition({36, 0});
    text.Get<RectTransform>()->SetSizeDelta({-72, 0});
    controller.Text.Reset(&Text(text, "", 44, TextAnchor::MiddleLeft));
    return line;
}

Hud BuildHud(Scene& scene) {
    Hud out;
    GameObject& ui = scene.Create("UI");
    out.root = &ui;
    out.canvas = &ui.Add<Canvas>();
    out.canvas->SetReferenceResolution({1080, 1920});
    // Halfway between width and height keeps one unit one pixel on a 1080x1920 screen in either
    // orientation, and lets the edge-anchored layout scale gently on other sizes.
    out.canvas->SetMatchWidthOrHeight(0.5f);
    out.ui = &ui.Add<UIController>();
    out.status = &ui.Add<StatusController>();

    out.feed = &BuildFeed(scene, ui, *out.status);
    BuildCounters(scene, ui, *out.ui);
    BuildDropPrompts(scene, ui, *out.ui);
    BuildJoystick(scene, ui, *out.ui);
    out.switchButton = &BuildSwitchButton(scene, ui, *out.ui);
    out.roundOver = &BuildRoundOver(scene, ui, *out.ui, out);
    BuildNotification(scene, ui, *out.ui);
    return out;
}

}  // namespace ts
