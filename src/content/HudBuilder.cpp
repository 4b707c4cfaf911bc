#include "content/HudBuilder.h"

#include <string>

#include "content/HudIcons.h"
#include "content/HudParts.h"
#include "content/HudStyle.h"
#include "content/HudWidgets.h"
#include "content/PadGlyphs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/BlinkController.h"
#include "game/core/TutorialManager.h"
#include "game/ui/PadPrompt.h"
#include "game/ui/OrientationPlacement.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/StatusController.h"
#include "game/ui/StatusTextController.h"
#include "game/ui/TownHudController.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

using W = HudWidgets;

// Sprite ids of the feed's icons, in the line's icon order.
constexpr const char* kInjuryIcons[StatusTextController::kIconCount] = {
    HudIcons::kBrokenBone, HudIcons::kCut, HudIcons::kBruise, HudIcons::kTornLigament, HudIcons::kConcussion,
    HudIcons::kBrainDamage};

constexpr float kBarHeight = 110;

// A counter: a dark pill with its icon on the left and its number beside it.
Label& Counter(Scene& scene, GameObject& ui, const std::string& name, const std::string& sprite, Vec2 anchor,
               Vec2 pos, float width, Vec2 pivot, Color color, GameObject** icon) {
    GameObject& chip = scene.Create(name + "Chip", &ui);
    W::Place(chip, anchor, pos, {width, kBarHeight}, pivot);
    W::Panel(chip, HudStyle::kChip, false).SetStyle(HudStyle::PillStyle());
    Image& picture = W::Icon(scene, chip, name + "Icon", sprite, {0, 0.5f}, {kBarHeight * 0.5f + 4, 0}, 92);
    if (icon) *icon = &picture.gameObject();
    GameObject& text = scene.Create(name, &chip);
    W::Stretch(text, {0, 0}, {1, 1});
    text.Get<RectTransform>()->SetAnchoredPosition({kBarHeight * 0.5f, 0});
    text.Get<RectTransform>()->SetSizeDelta({-kBarHeight - 30, 0});
    Label& label = W::Text(text, "0", HudStyle::kFontCounter, TextAnchor::MiddleLeft, color);
    label.SetWordWrap(false);
    return label;
}

// A strip along one edge of the screen that never lays out narrower than width: when the screen has fewer
// units than that (a narrow window, a large UI size) the whole strip shrinks to fit instead of its parts
// running into each other.
GameObject& EdgeStrip(Scene& scene, GameObject& parent, const std::string& name, bool top, float height, float width) {
    GameObject& strip = scene.Create(name, &parent);
    RectTransform& rt = W::Stretch(strip, {0, top ? 1.f : 0.f}, {1, top ? 1.f : 0.f});
    rt.SetPivot({0.5f, top ? 1.f : 0.f});
    rt.SetSizeDelta({0, height});
    rt.SetMinSize({width, 0});
    rt.SetFitInParent(true);
    return strip;
}

void BuildTopBar(Scene& scene, GameObject& root, UIController& hud, Hud& out) {
    const float m = HudStyle::kMargin;
    // Cash, gems and the gear side by side, with a little room between them.
    GameObject& ui = EdgeStrip(scene, root, "TopBar", true, kBarHeight + 2 * m, m + 420 + 40 + 260 + 24 + HudStyle::kTouch + m);
    hud.CoinsText.Reset(&Counter(scene, ui, "CoinsText", HudIcons::kCash, {0, 1}, {m, -m}, 420, {0, 1},
                                 HudStyle::kCash, &out.coinsIcon));
    hud.GemsText.Reset(&Counter(scene, ui, "GemsText", HudIcons::kGem, {1, 1}, {-(m + HudStyle::kTouch + 24), -m}, 260,
                                {1, 1}, HudStyle::kGem, nullptr));

    out.settingsButton = &W::IconButton(scene, ui, "SettingsButton", HudIcons::kSettings, {1, 1},
                                        {-(m + HudStyle::kTouch / 2), -(m + HudStyle::kTouch / 2) + 5},
                                        HudStyle::kTouch, HudStyle::kNeutral, HudStyle::kNeutralEdge);
    out.settingsButton->onClick.AddListener(OnHud(hud, [](UIController& h) { h.SettingsButtonPressed(); }));

    GameObject& fps = scene.Create("FPS", &root);
    W::Place(fps, {0, 0}, {m, m}, {200, 50}, {0, 0});
    hud.FPS.Reset(&W::Text(fps, "", 32, TextAnchor::LowerLeft, HudStyle::kTextDim));
}

void BuildTownHud(Scene& scene, GameObject& ui, UIController& hud, Hud& out) {
    GameObject& holder = scene.Create("TownHud", &ui);
    GameObject& town = scene.Create("TownHudContent", &holder);
    holder.Add<TownHudController>().Content.Reset(&town);

    // MENU at the left and PLAY in the middle, never on top of each other.
    GameObject& bottom = EdgeStrip(scene, town, "TownHudBottom", false, 340, 2 * (HudStyle::kMargin + 240 + 24 + 240));
    out.startButton = &W::MakeButton(scene, bottom, "StartButton", "PLAY", HudIcons::kPlay, {0.5f, 0}, {0, 170},
                                     {480, 170}, HudStyle::kPrimary, HudStyle::kPrimaryEdge);
    out.startButton->onClick.AddListener(OnHud(hud, [](UIController& h) { h.StartLevelPressed(); }));
    out.startButton->SetFocusFirst(true);
    // On a landscape screen the middle of the bottom edge shows the room's way out and its near plates:
    // PLAY moves to the corner.
    auto& place = out.startButton->gameObject().Add<OrientationPlacement>();
    place.PortraitAnchor = {0.5f, 0};
    place.PortraitPosition = {0, 170};
    place.LandscapeAnchor = {1, 0};
    place.LandscapePosition = {-(HudStyle::kMargin + 240), 170};
    place.Apply();

    out.menuButton = &W::MakeButton(scene, bottom, "MenuButton", "MENU", "", {0, 0},
                                    {HudStyle::kMargin + 120, 170}, {240, 150}, HudStyle::kNeutral,
                                    HudStyle::kNeutralEdge);
    out.menuButton->onClick.AddListener(OnHud(hud, [](UIController& h) {
        if (GameObject* menu = h.TownMenu.Get()) menu->SetActive(true);
    }));

    Button& cash = W::MakeButton(scene, town, "FreeCashButton", "Free cash", HudIcons::kAdvert, {0, 1},
                                 {HudStyle::kMargin + 190, -(HudStyle::kMargin + kBarHeight + 90)}, {380, 120},
                                 HudStyle::kAdvert, HudStyle::kAdvertEdge);
    cash.onClick.AddListener(OnHud(hud, [](UIController& h) { h.BuyCoinsPressed(); }));
    hud.FreeCashText.Reset(cash.gameObject().GetInChildren<Label>(true));
    out.freeCashButton = &cash;

    GameObject& arrow = scene.Create("ShopHelpArrow", &town);
    W::Place(arrow, {0.5f, 0.5f}, {0, 200}, {140, 140});
    W::Panel(arrow, HudStyle::kText, false).SetSprite(HudIcons::kArrowDown);
    arrow.SetActive(false);
    hud.ShopHelpArrow.Reset(&arrow);
}

GameObject& Prompt(Scene& scene, GameObject& ui, const std::string& name, const std::string& text,
                   const std::string& padText) {
    GameObject& g = scene.Create(name, &ui);
    // Low on the screen, where a landscape screen shows no crew, and narrow enough to clear the switch button.
    W::Place(g, {0.5f, 0}, {0, 40}, {640, 200}, {0.5f, 0});
    W::Panel(g, HudStyle::kChip, false).SetStyle(HudStyle::PanelStyle());
    GameObject& line = scene.Create(name + "Text", &g);
    W::Stretch(line, {0, 0}, {1, 1}, 24);
    W::PadWords(W::Text(line, text, HudStyle::kFontSmall, TextAnchor::MiddleCenter, HudStyle::kText), text, padText);
    g.SetActive(false);
    return g;
}

void BuildDropPrompts(Scene& scene, GameObject& ui, UIController& hud) {
    GameObject& tap = scene.Create("TapToLaunchText", &ui);
    W::Place(tap, {0.5f, 0.5f}, {0, 0}, {860, 320});
    // Over the white platform, the sky and the snow alike: the words have a dark rim, the hand a dark disc.
    Label& tapText = W::Text(tap, "TAP TO LAUNCH", HudStyle::kFontHeadline, TextAnchor::LowerCenter, HudStyle::kText);
    tapText.SetWordWrap(false);
    tapText.SetOutline(HudStyle::kPromptRim, HudStyle::kPromptRimWidth);
    W::PadWords(tapText, "TAP TO LAUNCH", "LAUNCH");
    GameObject& disc = scene.Create("TapHandBacking", &tap);
    W::Place(disc, {0.5f, 1}, {0, -80}, {170, 170});
    W::Panel(disc, HudStyle::kPromptBacking, false).SetStyle({1000, 0, {}, {0, 0}, {}});
    W::PointerOnly(disc);
    W::PointerOnly(W::Icon(scene, tap, "TapHand", HudIcons::kTap, {0.5f, 1}, {0, -80}, 150).gameObject());
    // With a pad, the button that throws stands where the hand would.
    Image& launchGlyph = W::Icon(scene, tap, "LaunchPadGlyph", PadGlyphs::kA, {0.5f, 1}, {0, -80}, 150);
    launchGlyph.gameObject().Add<PadPrompt>();
    tap.SetActive(false);
    hud.TapToLaunchText.Reset(&tap);

    hud.Instructions.Reset(&Prompt(scene, ui, "Instructions",
                                   "Tap where the crew should fly: the further from the middle, the harder the throw",
                                   "Lean the stick where the crew should fly and press A: the further, the harder"));
    hud.Instructions2.Reset(&Prompt(scene, ui, "Instructions2", "Swipe to nudge the crew, switch to follow another member",
                                    "The stick nudges the crew, RB follows another member"));

    GameObject& spectating = scene.Create("Spectating", &ui);
    W::Place(spectating, {0.5f, 1}, {0, -(HudStyle::kMargin + kBarHeight + 30)}, {860, 70}, {0.5f, 1});
    Label& spectator = W::Text(spectating, "", HudStyle::kFontSmall, TextAnchor::MiddleCenter, HudStyle::kText);
    spectator.SetOutline(HudStyle::kPromptRim, HudStyle::kPromptRimWidth * 0.75f);
    hud.Spectating.Reset(&spectator);

    GameObject& bar = scene.Create("BonusBar", &ui);
    W::Place(bar, {0.5f, 1}, {0, -(HudStyle::kMargin + kBarHeight + 110)}, {600, 28}, {0.5f, 1});
    Image& fill = W::Panel(bar, HudStyle::kCash, false);
    fill.SetType(Image::Type::Filled);
    fill.SetFillMethod(Image::FillMethod::Horizontal);
    fill.SetFillAmount(0);
    fill.SetStyle(HudStyle::PillStyle());
    // Nothing fills it yet: it stays hidden until a feature wants a progress bar there.
    bar.SetActive(false);
    hud.BonusBar.Reset(&fill);

    GameObject& bonus = scene.Create("BonusNotification", &ui);
    W::Place(bonus, {0.5f, 0.72f}, {0, 0}, {800, 140});
    W::Text(bonus, "BONUS!", HudStyle::kFontHeadline, TextAnchor::MiddleCenter, HudStyle::kCash);
    hud.BonusNotification.Reset(&bonus.Add<BlinkController>());
    bonus.SetActive(false);
}

Button& BuildSwitchButton(Scene& scene, GameObject& ui, UIController& hud) {
    const float side = 180;
    Button& button = W::IconButton(scene, ui, "SwitchPlayerButton", HudIcons::kSwitch, {1, 0},
                                   {-(HudStyle::kMargin + side / 2), HudStyle::kMargin + side / 2 + 60}, side,
                                   HudStyle::kPrimary, HudStyle::kPrimaryEdge);
    button.onClick.AddListener(OnHud(hud, [](UIController& h) { h.SwitchFocusPressed(); }));
    W::PadGlyph(scene, button.gameObject(), PadGlyphs::kShoulder, 70, {0, 1});
    button.gameObject().SetActive(false);
    hud.SwitchPlayerButton.Reset(&button.gameObject());
    return button;
}

void BuildJoystick(Scene& scene, GameObject& ui, UIController& hud) {
    GameObject& base = scene.Create("Input1", &ui);
    W::Place(base, {0, 0}, {0, 0}, {220, 220});
    W::Panel(base, {1, 1, 1, 0.5f}, false).SetSprite(HudIcons::kJoystickBase);
    GameObject& knob = scene.Create("Input2", &base);
    W::Place(knob, {0.5f, 0.5f}, {0, 0}, {110, 110});
    W::Panel(knob, {1, 1, 1, 0.8f}, false).SetSprite(HudIcons::kJoystickKnob);
    base.SetActive(false);
    hud.Input1.Reset(&base);
    hud.Input2.Reset(&knob);
}

GameObject& BuildRoundOver(Scene& scene, GameObject& ui, UIController& hud, Hud& out) {
    // Nearly the whole screen below the counters, which stay in sight as the payout adds to the cash; the
    // drop's last moment still showing round it.
    GameObject& area = scene.Create("RoundOverArea", &ui);
    W::Stretch(area, {0, 0}, {1, 1});
    RectTransform& below = *area.Get<RectTransform>();
    const float counters = HudStyle::kMargin + kBarHeight + 8;
    below.SetSizeDelta({0, -counters});
    below.SetAnchoredPosition({0, -counters * 0.5f});
    GameObject& screen = scene.Create("RoundOver", &area);
    // Never shorter or narrower than its lines of figures need; on a screen with fewer units than that (a
    // large UI size) the whole screen shrinks to fit.
    RectTransform& frame = W::Stretch(screen, {0.04f, 0.03f}, {0.96f, 0.97f});
    frame.SetMinSize({900, 980});
    frame.SetFitInParent(true, 16);
    W::Panel(screen, HudStyle::kPanel, true).SetStyle(HudStyle::PanelStyle());
    auto& controller = screen.Add<RoundOverController>();
    GameObject& panel = screen;

    GameObject& winnings = scene.Create("WinningsText", &panel);
    W::Stretch(winnings, {0, 0.84f}, {1, 1}, 20);
    controller.WinningsText.Reset(&W::Text(winnings, "", 80, TextAnchor::MiddleCenter, HudStyle::kCash));
    GameObject& stats1 = scene.Create("Stats1Text", &panel);
    W::Stretch(stats1, {0, 0.16f}, {0.5f, 0.84f}, 30);
    controller.Stats1Text.Reset(&W::Text(stats1, "", 30, TextAnchor::UpperLeft, HudStyle::kText));
    GameObject& stats2 = scene.Create("Stats2Text", &panel);
    W::Stretch(stats2, {0.5f, 0.16f}, {1, 0.84f}, 30);
    controller.Stats2Text.Reset(&W::Text(stats2, "", 30, TextAnchor::UpperLeft, HudStyle::kText));

    Button& next = W::MakeButton(scene, panel, "NextButton", "NEXT", HudIcons::kPlay, {0.5f, 0}, {220, 110}, {400, 150},
                                 HudStyle::kPrimary, HudStyle::kPrimaryEdge);
    next.onClick.AddListener(OnHud(hud, [](UIController& h) { h.NextRoundPressed(); }));
    out.nextButton = &next;
    next.SetFocusFirst(true);
    Button& replay = W::MakeButton(scene, panel, "ReplayButton", "REPLAY", "", {0.5f, 0}, {-220, 110}, {400, 150},
                                   HudStyle::kNeutral, HudStyle::kNeutralEdge);
    replay.onClick.AddListener(OnHud(hud, [](UIController& h) { h.ReplayPressed(); }));
    out.replayButton = &replay;

    screen.SetActive(false);
    hud.RoundOver.Reset(&controller);
    return screen;
}

GameObject& BuildFeed(Scene& scene, GameObject& ui, StatusController& status) {
    // Lines rise 750 units above this point before they go, and drift right from 500 up: the container
    // sits low on the left so the feed keeps clear of the counters on either screen shape.
    GameObject& feed = scene.Create("StatusTexts", &ui);
    W::Place(feed, {0.3f, 0.25f}, {0, 0}, {0, 0});
    status.StatusTextParent.Reset(&feed);
    status.StatusTextTemplate = [](Scene& s, GameObject* parent) -> GameObject& { return MakeStatusLine(s, parent); };
    return feed;
}

void WireTutorial(UIController& hud) {
    TutorialManager::View.SetOverlayDialogText = [hud = Weak<UIController>(&hud)](const std::string& text) {
        if (hud) hud->SetOverlayDialogText(text);
    };
    TutorialManager::View.HideOverlayDialog = [hud = Weak<UIController>(&hud)] {
        if (hud) hud->HideMessageDialogPressed();
    };
}

}  // namespace

GameObject& MakeStatusLine(Scene& scene, GameObject* parent) {
    GameObject& line = scene.Create("StatusText", parent);
    // Pivot on the left edge: the feed places a line at minus half its width, which centres it on the
    // container.
    W::Place(line, {0.5f, 0.5f}, {0, 0}, {520, 64}, {0, 0.5f});
    auto& controller = line.Add<StatusTextController>();
    for (int i = 0; i < StatusTextController::kIconCount; ++i) {
        GameObject& icon = scene.Create(std::string("Icon") + std::to_string(i), &line);
        W::Place(icon, {0, 0.5f}, {32, 0}, {60, 60});
        Image& image = W::Panel(icon, HudStyle::kText, false);
        image.SetSprite(kInjuryIcons[i]);
        image.SetPreserveAspect(true);
        image.SetEnabled(false);
        controller.Images[static_cast<size_t>(i)].Reset(&image);
    }
    GameObject& text = scene.Create("Text", &line);
    W::Stretch(text, {0, 0}, {1, 1});
    text.Get<RectTransform>()->SetAnchoredPosition({36, 0});
    text.Get<RectTransform>()->SetSizeDelta({-72, 0});
    controller.Text.Reset(&W::Text(text, "", 44, TextAnchor::MiddleLeft, HudStyle::kText));
    return line;
}

Hud BuildHud(Scene& scene) {
    HudIcons::RegisterAll();
    PadGlyphs::RegisterAll();
    Hud out;
    GameObject& ui = scene.Create("UI");
    out.root = &ui;
    out.canvas = &ui.Add<Canvas>();
    out.canvas->SetReferenceResolution({1080, 1920});
    // Halfway between width and height keeps one unit one pixel on a 1080x1920 screen in either
    // orientation: a portrait screen is 1080 units wide and a 16:9 landscape one 1080 units high, so
    // panels up to about 900 units on a side fit both.
    out.canvas->SetMatchWidthOrHeight(0.5f);
    // A larger UI size grows the HUD while the short side keeps 800 units: room for the top bar, the
    // tutorial's words and the town's buttons one above the other on a landscape screen.
    out.canvas->SetMinimumUnits({800, 800});
    out.ui = &ui.Add<UIController>();
    out.status = &ui.Add<StatusController>();

    // Creation order is drawing order: the game's HUD first, the screens that cover it after.
    out.feed = &BuildFeed(scene, ui, *out.status);
    BuildTownHud(scene, ui, *out.ui, out);
    BuildDropPrompts(scene, ui, *out.ui);
    BuildJoystick(scene, ui, *out.ui);
    out.switchButton = &BuildSwitchButton(scene, ui, *out.ui);
    BuildOverlayAndMessage(scene, ui, *out.ui);
    out.roundOver = &BuildRoundOver(scene, ui, *out.ui, out);
    BuildReplayScreen(scene, ui, *out.ui, out);
    BuildPlateDialogs(scene, ui, *out.ui);
    BuildShop(scene, ui, *out.ui, out);
    BuildSkinsMenu(scene, ui, *out.ui);
    out.menu = &BuildTownMenu(scene, ui, *out.ui);
    // The counters come after the dialogs: a dialog never covers the cash it spends.
    BuildTopBar(scene, ui, *out.ui, out);
    BuildOfflineDialog(scene, ui, *out.ui, out);
    // Notices come on top of any dialog, and the settings on top of everything: they pause the game.
    BuildPopUps(scene, ui, *out.ui);
    BuildSettingsDialog(scene, ui, *out.ui, out);
    // An advert covers the whole screen, dialogs and all.
    out.sponsor = BuildSponsorCard(scene, ui);
    WireTutorial(*out.ui);
    return out;
}

}  // namespace ts
