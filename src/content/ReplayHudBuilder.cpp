// The replay screen: a title at the top, two rows of buttons at the bottom (speeds; pause, camera and
// back) and a notice in the middle when the replay has ended or had to stop.
#include "content/HudIcons.h"
#include "content/HudParts.h"
#include "content/HudStyle.h"
#include "content/HudWidgets.h"
#include "content/PadGlyphs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ReplayScreenController.h"

namespace ts {

namespace {

using W = HudWidgets;

Label* CaptionOf(Button& b) {
    std::vector<Label*> labels;
    b.gameObject().GetAllInChildren(labels, true);
    return labels.empty() ? nullptr : labels.front();
}

template <typename F>
Button& ReplayButton(Scene& scene, GameObject& bar, ReplayScreenController& screen, const std::string& name,
                     const std::string& caption, Vec2 pos, Vec2 size, Color fill, Color edge, F action) {
    Button& b = W::MakeButton(scene, bar, name, caption, "", {0.5f, 0}, pos, size, fill, edge);
    b.onClick.AddListener([s = Weak<ReplayScreenController>(&screen), action] {
        if (ReplayScreenController* c = s.Get()) action(*c);
    });
    return b;
}

void BuildNotice(Scene& scene, GameObject& screen, ReplayScreenController& controller, Hud& out) {
    GameObject& notice = scene.Create("ReplayNotice", &screen);
    // Just above the speeds, so that on a landscape screen it ends below the title; its lowest part holds
    // the row of SAVE CLIP, with AGAIN beside it.
    const float bottom = HudStyle::kReplayRow2 + 65 + 8;
    W::Place(notice, {0.5f, 0}, {0, bottom}, {900, 360}, {0.5f, 0});
    W::Panel(notice, HudStyle::kPanel, true).SetStyle(HudStyle::PanelStyle());
    GameObject& text = scene.Create("ReplayNoticeText", &notice);
    W::Stretch(text, {0, 0.45f}, {1, 1}, 30);
    controller.NoticeText.Reset(&W::Text(text, "", HudStyle::kFontBody, TextAnchor::MiddleCenter, HudStyle::kText));
    Button& again = ReplayButton(scene, notice, controller, "ReplayAgainButton", "AGAIN", {-235, HudStyle::kReplayRow3 - bottom}, {360, 130},
                                 HudStyle::kPrimary, HudStyle::kPrimaryEdge,
                                 [](ReplayScreenController& c) { c.AgainPressed(); });
    controller.AgainButton.Reset(&again.gameObject());
    out.replayAgain = &again;
    notice.SetActive(false);
    controller.NoticePanel.Reset(&notice);
}

}  // namespace

void BuildReplayScreen(Scene& scene, GameObject& ui, UIController& hud, Hud& out) {
    GameObject& screen = scene.Create("ReplayScreen", &ui);
    // At a larger UI size a landscape screen is shorter, and a portrait one narrower, than the replay's
    // controls need: there they shrink together, evenly, rather than cover the title or leave the screen.
    RectTransform& area = W::Stretch(screen, {0, 0}, {1, 1});
    area.SetMinSize({HudStyle::kReplayWidth, HudStyle::kReplayHeight});
    area.SetFitInParent(true);
    auto& controller = screen.Add<ReplayScreenController>();

    GameObject& title = scene.Create("ReplayTitle", &screen);
    // Below the counters and the line naming the member the camera follows.
    W::Place(title, {0.5f, 1}, {0, -(HudStyle::kMargin + 250)}, {900, 110}, {0.5f, 1});
    Label& titleText = W::Text(title, "REPLAY", HudStyle::kFontTitle, TextAnchor::MiddleCenter, HudStyle::kText);
    titleText.SetOutline(HudStyle::kPromptRim, HudStyle::kPromptRimWidth);
    controller.Title.Reset(&titleText);

    // The speeds in a row, over the row of pause, camera and back; the orbit's hint over both.
    const float y1 = HudStyle::kReplayRow2, y2 = HudStyle::kReplayRow1;
    GameObject& hint = scene.Create("ReplayHint", &screen);
    // Above SAVE CLIP, the row over the speeds.
    W::Place(hint, {0.5f, 0}, {0, y1 + 230}, {900, 80}, {0.5f, 0});
    Label& hintText = W::Text(hint, "", HudStyle::kFontSmall, TextAnchor::MiddleCenter, HudStyle::kText);
    hintText.SetOutline(HudStyle::kPromptRim, HudStyle::kPromptRimWidth * 0.75f);
    controller.Hint.Reset(&hintText);
    hint.SetActive(false);

    const char* speedNames[] = {"\u00BC\u00D7", "\u00BD\u00D7", "1\u00D7"};
    for (int k = 0; k < 3; ++k) {
        Button& b = ReplayButton(scene, screen, controller, std::string("ReplaySpeed") + std::to_string(k), speedNames[k],
                                 {-230.f + 230.f * k, y1}, {200, 130}, HudStyle::kNeutral, HudStyle::kNeutralEdge,
                                 [k](ReplayScreenController& c) { c.SpeedPressed(k); });
        controller.SpeedFills[static_cast<size_t>(k)].Reset(b.gameObject().Get<Image>());
        out.replaySpeeds[static_cast<size_t>(k)] = &b;
    }
    Button& pause = ReplayButton(scene, screen, controller, "ReplayPauseButton", "PAUSE", {-330, y2}, {300, 130},
                                 HudStyle::kPrimary, HudStyle::kPrimaryEdge,
                                 [](ReplayScreenController& c) { c.PausePressed(); });
    controller.PauseCaption.Reset(CaptionOf(pause));
    Button& camera = ReplayButton(scene, screen, controller, "ReplayCameraButton", "ORBIT", {0, y2}, {300, 130},
                                  HudStyle::kPrimary, HudStyle::kPrimaryEdge,
                                  [](ReplayScreenController& c) { c.CameraPressed(); });
    controller.CameraCaption.Reset(CaptionOf(camera));
    Button& back = ReplayButton(scene, screen, controller, "ReplayBackButton", "BACK", {330, y2}, {300, 130},
                                HudStyle::kNeutral, HudStyle::kNeutralEdge, [](ReplayScreenController& c) { c.Close(); });
    out.replayPause = &pause;
    out.replayCamera = &camera;
    out.replayBack = &back;
    W::PadGlyph(scene, back.gameObject(), PadGlyphs::kB, PadGlyphs::kSide);

    BuildNotice(scene, screen, controller, out);
    // Escape or a pad's B backs out of the replay, as out of a dialog; a pad's focus starts on the pause.
    pause.SetFocusFirst(true);
    hud.AddEscapeClose(screen, [s = Weak<ReplayScreenController>(&controller)] {
        if (ReplayScreenController* c = s.Get()) c->Close();
    });
    screen.SetActive(false);
    hud.ReplayScreen.Reset(&controller);
    out.replayScreen = &controller;
}

}  // namespace ts
