// The HUD's dialogs and pop-ups.
#include <string>

#include "content/HudIcons.h"
#include "content/HudParts.h"
#include "content/HudStyle.h"
#include "content/HudWidgets.h"
#include "content/PadGlyphs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/behaviours/DisableAfterTimeController.h"
#include "game/core/Utils.h"
#include "game/ui/HintPlacer.h"
#include "game/ui/NoticePlacer.h"

namespace ts {

namespace {

using W = HudWidgets;

// How long the notices stay up unless tapped away, seconds of game time.
constexpr float kNotificationTime = 4.f;
constexpr float kAchievementTime = 3.f;
constexpr float kOverlayTime = 8.f;

// The row is 10 shorter than the pitch below it, and that difference is the gap seen between two
// rows.
constexpr float kSettingRowHeight = 140;
// Distance from the top of one row to the top of the next. Five rows starting at -160 have their
// tops at -160, -310, -460, -610 and -760, so the last one ends at -900 in a panel 1110 tall.
// Another row needs a taller panel, or it runs into the Back button.
constexpr float kSettingRowPitch = 150;

// A settings row: its icon (when it has a sprite), its name, and room on the right for its control.
GameObject& SettingRowFrame(Scene& scene, GameObject& panel, const std::string& name, const std::string& caption,
                            const std::string& sprite, float y, Image** icon = nullptr) {
    GameObject& row = scene.Create(name + "Row", &panel);
    // Anchor and pivot are both the top centre, so y is the row's top edge measured from the
    // panel's top, and it grows more negative down the panel.
    W::Place(row, {0.5f, 1}, {0, y}, {700, kSettingRowHeight}, {0.5f, 1});
    W::Panel(row, HudStyle::kPanelInner, false).SetStyle({20, 0, {}, {0, 0}, {}});
    // With an empty sprite no picture is made and the caller's icon pointer is left as it was, so
    // a caller that passes one should start it at null. The rows without a sprite add a picture of
    // their own afterwards.
    if (!sprite.empty()) {
        // Centred 80 from the left edge and 96 wide, the icon covers 32 to 128 and stays clear of
        // the caption, which starts at 150.
        Image& picture = W::Icon(scene, row, name + "Icon", sprite, {0, 0.5f}, {80, 0}, 96);
        if (icon) *icon = &picture;
    }
    GameObject& label = scene.Create(name + "Caption", &row);
    // The caption takes 150 to 490 of the 700 width, which leaves 210 on the right for the
    // control.
    W::Place(label, {0, 0.5f}, {150, 0}, {340, 120}, {0, 0.5f});
    W::Text(label, caption, HudStyle::kFontBody, TextAnchor::MiddleLeft, HudStyle::kText);
    return row;
}

// A settings row with its switch on the right.
Toggle& SettingRow(Scene& scene, GameObject& panel, const std::string& name, const std::string& caption,
                   const std::string& sprite, float y, Image** icon = nullptr) {
    GameObject& row = SettingRowFrame(scene, panel, name, caption, sprite, y, icon);
    // The switch is made as a child of the row. The high-contrast row counts on this when it finds
    // its row again through the toggle's parent.
    return W::MakeToggle(scene, row, name, {1, 0.5f}, {-20, 0});
}

// The picture of the high-contrast row: a disc half white, half black.
void ContrastIcon(Scene& scene, GameObject& row) {
    GameObject& disc = scene.Create("HighContrastIcon", &row);
    // The centre is 80 from the left, the same as for the sprite icons, so the pictures of all
    // rows stand in one column.
    W::Place(disc, {0, 0.5f}, {80, 0}, {84, 84});
    W::Panel(disc, HudStyle::kTextDark, false).SetStyle({1000, 4, HudStyle::kText, {0, 0}, {}});
    GameObject& half = scene.Create("HighContrastIconHalf", &disc);
    // Covers the disc's left half only: the anchors run from 0 to 0.5 across and over the full
    // height.
    W::Stretch(half, {0, 0}, {0.5f, 1}, 0);
    W::Panel(half, HudStyle::kText, false).SetStyle({1000, 0, {}, {0, 0}, {}});
}

// The picture of the UI size row: a small and a large letter.
void SizeIcon(Scene& scene, GameObject& row) {
    GameObject& text = scene.Create("UiScaleIcon", &row);
    W::Place(text, {0, 0.5f}, {80, 0}, {110, 110});
    W::Text(text, "Aa", HudStyle::kFontTitle, TextAnchor::MiddleCenter, HudStyle::kText).SetWordWrap(false);
}

// The UI size row: smaller, the size in per cent, larger.
Label& UiScaleRow(Scene& scene, GameObject& panel, UIController& hud, float y) {
    // The sprite is empty on purpose, so the frame leaves the icon's place free for SizeIcon to
    // fill.
    GameObject& row = SettingRowFrame(scene, panel, "UiScale", "UI size", "", y);
    SizeIcon(scene, row);
    const float side = HudStyle::kTouch;
    // The three parts are laid out from the right edge in button widths with gaps of 10. With a
    // side of 100, the larger button is centred at -70, the number at -180 and the smaller button
    // at -290. Changing one offset means moving the others too.
    Button& smaller = W::MakeButton(scene, row, "UiScaleSmaller", "-", "", {1, 0.5f}, {-20 - side * 2.5f - 20, 0},
                                    {side, side}, HudStyle::kNeutral, HudStyle::kNeutralEdge);
    smaller.onClick.AddListener(OnHud(hud, [](UIController& h) { h.UiScaleStepPressed(-1); }));
    Button& larger = W::MakeButton(scene, row, "UiScaleLarger", "+", "", {1, 0.5f}, {-20 - side * 0.5f, 0},
                                   {side, side}, HudStyle::kNeutral, HudStyle::kNeutralEdge);
    larger.onClick.AddListener(OnHud(hud, [](UIController& h) { h.UiScaleStepPressed(1); }));
    GameObject& value = scene.Create("UiScaleText", &row);
    W::Place(value, {1, 0.5f}, {-20 - side * 1.5f - 10, 0}, {side + 40, side});
    // The 100 is only a starting text. The label is returned so that the settings dialog can hand
    // it to the controller as UiScaleText.
    Label& text = W::Text(value, Utils::Percent(100), HudStyle::kFontSmall, TextAnchor::MiddleCenter, HudStyle::kText);
    text.SetWordWrap(false);
    return text;
}

// A panel with its icon on the left and its text beside it; the icon is child 0 and the text child 1.
Label& Banner(Scene& scene, GameObject& panel, const std::string& iconName, const std::string& sprite, float iconSide,
              const std::string& textName, int fontSize, Color color) {
    W::Panel(panel, HudStyle::kPanel, true).SetStyle(HudStyle::PanelStyle());
    const float pad = 30;
    // The icon has to be created before the text, because the order of creation gives the child
    // order promised above.
    W::Icon(scene, panel, iconName, sprite, {0, 0.5f}, {pad + iconSide / 2, 0}, iconSide);
    GameObject& text = scene.Create(textName, &panel);
    W::Stretch(text, {0, 0}, {1, 1}, 20);
    // Room kept for the icon: a pad on either side of it, so an icon of 110 gives 170.
    float left = 2 * pad + iconSide;
    text.Get<RectTransform>()->SetAnchoredPosition({left / 2, 0});
    // These two calls replace the even margin set by Stretch. In a banner 820 wide with an icon of
    // 110, the text is 610 wide and shifted 85 to the right, so it runs from 190 to 800 while the
    // icon ends at 140.
    text.Get<RectTransform>()->SetSizeDelta({-left - 40, -40});
    return W::Text(text, "", fontSize, TextAnchor::MiddleLeft, color);
}

// Closes itself after a while; a tap on it closes it at once.
void SelfClosing(GameObject& popup, float seconds) {
    auto& timer = popup.Add<DisableAfterTimeController>();
    timer.MaxTime = seconds;
    auto& tap = popup.Add<Button>();
    // The tap goes through the timer instead of hiding the pop-up itself, so both ways of closing
    // end in the same component. The weak handle makes a tap do nothing once the timer is gone.
    tap.onClick.AddListener([timer = Weak<DisableAfterTimeController>(&timer)] {
        if (timer) timer->CloseEarly();
    });
}

}  // namespace

void BuildSettingsDialog(Scene& scene, GameObject& ui, UIController& hud, Hud& out) {
    // One callback serves the dialog's own close control, the escape handling and the Back button,
    // so each way out takes the same path through the controller.
    auto back = OnHud(hud, [](UIController& h) { h.BackFromSettingsPressed(); });
    DialogFrame d = W::MakeDialog(scene, ui, "SettingsDialog", "Settings", {820, 1110}, back);
    hud.AddEscapeClose(*d.root, back);
    float y = -160;
    // Hands out the current row position and then moves down one pitch. Each call uses up a slot,
    // so the order of the calls below is the order of the rows on screen.
    auto nextRow = [&y] {
        float at = y;
        y -= kSettingRowPitch;
        return at;
    };
    // Filled in by SettingRow, so that the listener below can swap the picture.
    Image* audioIcon = nullptr;
    Toggle& audio = SettingRow(scene, *d.panel, "AudioToggle", "Sound", HudIcons::kSoundOn, nextRow(), &audioIcon);
    // The new value is used here only to choose the picture. The controller is told that the
    // switch changed but is not given the value. Both handles are weak, so the listener can
    // outlive either object.
    audio.onValueChanged.AddListener([hud = Weak<UIController>(&hud), icon = Weak<Image>(audioIcon)](bool on) {
        if (icon) icon->SetSprite(on ? HudIcons::kSoundOn : HudIcons::kSoundOff);
        if (hud) hud->AudioTogglePressed();
    });
    Toggle& blood = SettingRow(scene, *d.panel, "BloodToggle", "Blood", HudIcons::kBlood, nextRow());
    blood.onValueChanged.AddListener([hud = Weak<UIController>(&hud)](bool) {
        if (hud) hud->BloodTogglePressed();
    });
    Toggle& tap = SettingRow(scene, *d.panel, "TapToMoveToggle", "Tap to walk", HudIcons::kTap, nextRow());
    tap.onValueChanged.AddListener([hud = Weak<UIController>(&hud)](bool) {
        if (hud) hud->TapToMoveTogglePressed();
    });
    Toggle& contrast = SettingRow(scene, *d.panel, "HighContrastToggle", "High contrast", "", nextRow());
    // This row was made without a sprite, so its picture is added now. SettingRow returns only the
    // toggle, and the row is reached as the toggle's parent.
    ContrastIcon(scene, contrast.transform().parent()->gameObject());
    contrast.onValueChanged.AddListener([hud = Weak<UIController>(&hud)](bool) {
        if (hud) hud->HighContrastTogglePressed();
    });
    Label& scaleText = UiScaleRow(scene, *d.panel, hud, nextRow());
    Button& backButton = W::MakeButton(scene, *d.panel, "SettingsBack", "Back", "", {0.5f, 0}, {0, 110}, {420, 140},
                                       HudStyle::kPrimary, HudStyle::kPrimaryEdge);
    backButton.onClick.AddListener(back);
    backButton.SetFocusFirst(true);
    W::PadGlyph(scene, d.close->gameObject(), PadGlyphs::kB, PadGlyphs::kSide);

    // The controller keeps handles to what it reads or updates later, while out carries the
    // controls that the caller of the builder needs.
    hud.SettingsDialog.Reset(d.root);
    hud.AudioToggle.Reset(&audio);
    hud.BloodToggle.Reset(&blood);
    hud.TapToMoveToggle.Reset(&tap);
    hud.HighContrastToggle.Reset(&contrast);
    hud.UiScaleText.Reset(&scaleText);
    out.audioToggle = &audio;
    out.bloodToggle = &blood;
    out.highContrastToggle = &contrast;
    out.settingsBack = &backButton;
}

void BuildOfflineDialog(Scene& scene, GameObject& ui, UIController& hud, Hud& out) {
    // Closing the dialog passes false, exactly as the plain Collect button does, so leaving it
    // counts as taking the undoubled amount.
    DialogFrame d = W::MakeDialog(scene, ui, "OfflineCoinsRewardDialog", "Welcome back!", {860, 820},
                                  OnHud(hud, [](UIController& h) { h.CollectOfflineCoinsPressed(false); }));
    GameObject& note = scene.Create("OfflineNote", d.panel);
    W::Place(note, {0.5f, 1}, {0, -160}, {760, 120}, {0.5f, 1});
    W::Text(note, "Your crew kept earning while you were away", HudStyle::kFontSmall, TextAnchor::MiddleCenter,
            HudStyle::kTextDim);
    W::Icon(scene, *d.panel, "OfflineCoinsIcon", HudIcons::kCash, {0.5f, 0.5f}, {0, 70}, 150);
    GameObject& amount = scene.Create("OfflineCoinsText", d.panel);
    W::Place(amount, {0.5f, 0.5f}, {0, -70}, {780, 110});
    Label& text = W::Text(amount, "$0", HudStyle::kFontHeadline, TextAnchor::MiddleCenter, HudStyle::kCash);
    // Without wrapping a long sum stays on one line instead of breaking inside the number.
    text.SetWordWrap(false);

    Button& collect = W::MakeButton(scene, *d.panel, "CollectOffline", "Collect", "", {0.5f, 0}, {-200, 110},
                                    {360, 140}, HudStyle::kNeutral, HudStyle::kNeutralEdge);
    collect.onClick.AddListener(OnHud(hud, [](UIController& h) { h.CollectOfflineCoinsPressed(false); }));
    // Centred at 200 and 380 wide, it covers 10 to 390 from the middle, while its neighbour covers
    // -380 to -20. That leaves a gap of 30 between them.
    Button& doubled = W::MakeButton(scene, *d.panel, "CollectOfflineDoubled", "Collect x2", HudIcons::kCash,
                                    {0.5f, 0}, {200, 110}, {380, 140}, HudStyle::kPrimary, HudStyle::kPrimaryEdge);
    doubled.onClick.AddListener(OnHud(hud, [](UIController& h) { h.CollectOfflineCoinsPressed(true); }));

    hud.OfflineCoinsRewardDialog.Reset(d.root);
    hud.OfflineCoinsText.Reset(&text);
    out.collectOffline = &collect;
    out.collectOfflineDoubled = &doubled;
}

void BuildPopUps(Scene& scene, GameObject& ui, UIController& hud) {
    GameObject& notify = scene.Create("NotifyDlg", &ui);
    // Used both for the first placement and as the placer's usual position and size, so the two
    // can't drift apart.
    const Vec2 noticeOffset{0, 120}, noticeSize{860, 460};
    W::Place(notify, {0.5f, 0.5f}, noticeOffset, noticeSize);
    auto& placer = notify.Add<NoticePlacer>();
    placer.UsualOffset = noticeOffset;
    placer.UsualSize = noticeSize;
    W::Panel(notify, HudStyle::kPanel, true).SetStyle(HudStyle::PanelStyle());
    GameObject& title = scene.Create("Title", &notify);
    // The three texts share the height by anchors: the hint has the lowest 0.2, the details go up
    // to 0.62 and the title has the rest. Of 460 that is about 92, 193 and 175 before the margins,
    // and the strips follow if the notice is resized.
    W::Stretch(title, {0, 0.62f}, {1, 1}, 30);
    W::Text(title, "", HudStyle::kFontTitle, TextAnchor::MiddleCenter, HudStyle::kPrimary);
    GameObject& details = scene.Create("Details", &notify);
    W::Stretch(details, {0, 0.2f}, {1, 0.62f}, 30);
    W::Text(details, "", HudStyle::kFontBody, TextAnchor::MiddleCenter, HudStyle::kText);
    GameObject& hint = scene.Create("TapToClose", &notify);
    W::Stretch(hint, {0, 0}, {1, 0.2f}, 16);
    W::Text(hint, "Tap to close", HudStyle::kFontSmall, TextAnchor::MiddleCenter, HudStyle::kTextDim);
    SelfClosing(notify, kNotificationTime);
    // Hidden once it is fully put together; it waits for the controller, which gets its handle
    // next.
    notify.SetActive(false);
    hud.NotifyDlg.Reset(&notify);

    GameObject& achievement = scene.Create("AchievementNotification", &ui);
    W::Place(achievement, {0.5f, 1}, {0, -190}, {820, 150}, {0.5f, 1});
    // The returned label is not kept. Only the root goes to the controller, so the text has to be
    // reached through the banner's children.
    Banner(scene, achievement, "AchievementStar", HudIcons::kStar, 110, "AchievementText", HudStyle::kFontBody,
           HudStyle::kStar);
    SelfClosing(achievement, kAchievementTime);
    achievement.SetActive(false);
    hud.AchievementNotification.Reset(&achievement);
}

void BuildOverlayAndMessage(Scene& scene, GameObject& ui, UIController& hud) {
    // The tutorial's words sit under the counters, clear of the prompts and buttons along the bottom, and
    // move aside when they would hide the avatar or its goal.
    GameObject& overlay = scene.Create("OverlayDialog", &ui);
    // The pivot is at the top, so the box covers 316 to 526 below the parent's top edge before any
    // fitting.
    W::Place(overlay, {0.5f, 1}, {0, -316}, {860, 210}, {0.5f, 1}).SetFitInParent(true, HudStyle::kMargin);
    overlay.Add<HintPlacer>();
    Label& label = Banner(scene, overlay, "OverlayHand", HudIcons::kTap, 120, "OverlayDialogText",
                          HudStyle::kFontSmall, HudStyle::kText);
    // SelfClosing is not used here because a tap must reach the controller instead of just ending
    // the timer. The timer and the tap are two separate ways to close.
    overlay.Add<DisableAfterTimeController>().MaxTime = kOverlayTime;
    overlay.Add<Button>().onClick.AddListener(OnHud(hud, [](UIController& h) { h.HideMessageDialogPressed(); }));
    overlay.SetActive(false);
    hud.OverlayDialog.Reset(&overlay);
    hud.OverlayDialogText.Reset(&label);

    // The close callback is left empty because it needs the dialog's root, which exists only after
    // this call returns. The listener is added right below.
    DialogFrame message = W::MakeDialog(scene, ui, "MessageDialog", "", {820, 560}, {});
    message.close->onClick.AddListener([root = Weak<GameObject>(message.root)] {
        if (root) root->SetActive(false);
    });
    GameObject& body = scene.Create("MessageDialogText", message.panel);
    // The text gets the lower three quarters, 420 of the 560, and the top 140 stays free for the
    // frame's title and close button.
    W::Stretch(body, {0, 0}, {1, 0.75f}, 40);
    hud.MessageDialog.Reset(message.root);
    hud.MessageDialogText.Reset(&W::Text(body, "", HudStyle::kFontBody, TextAnchor::MiddleCenter, HudStyle::kText));

    DialogFrame adError = W::MakeDialog(scene, ui, "AdError", "No advert", {820, 520},
                                        OnHud(hud, [](UIController& h) { h.BackFromAdErrorPressed(); }));
    GameObject& why = scene.Create("AdErrorText", adError.panel);
    W::Stretch(why, {0, 0}, {1, 0.75f}, 40);
    W::Text(why, "No advert could be shown just now. Please try again later.", HudStyle::kFontBody,
            TextAnchor::MiddleCenter, HudStyle::kText);
    // The text is fixed, so the root is all the controller needs to show and hide this dialog.
    hud.AdError.Reset(adError.root);
}

}  // namespace ts
