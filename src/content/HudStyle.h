#pragma once
// The HUD's look in one place: its colours, sizes and panel shapes. Every builder and icon takes its
// colours from here, so the game keeps one palette and a change of taste is one edit.
#include "engine/core/Math.h"
#include "engine/ui/ImageStyle.h"

namespace ts {

class HudStyle {
public:
    // ---- Palette ----
    static constexpr Color kText{1.f, 1.f, 1.f, 1.f};
    static constexpr Color kTextDim{0.78f, 0.82f, 0.90f, 1.f};
    static constexpr Color kTextDark{0.10f, 0.10f, 0.14f, 1.f};
    static constexpr Color kCash{1.f, 0.84f, 0.18f, 1.f};
    static constexpr Color kCashDark{0.72f, 0.52f, 0.05f, 1.f};
    static constexpr Color kMoneyGreen{0.30f, 0.72f, 0.36f, 1.f};
    static constexpr Color kMoneyGreenDark{0.12f, 0.42f, 0.18f, 1.f};
    static constexpr Color kGem{0.35f, 0.85f, 1.f, 1.f};
    static constexpr Color kGemDark{0.10f, 0.42f, 0.78f, 1.f};
    static constexpr Color kBlood{0.86f, 0.08f, 0.10f, 1.f};
    static constexpr Color kBloodDark{0.50f, 0.02f, 0.04f, 1.f};
    static constexpr Color kBruise{0.52f, 0.32f, 0.78f, 1.f};
    static constexpr Color kBone{0.96f, 0.93f, 0.84f, 1.f};
    static constexpr Color kBrain{1.f, 0.60f, 0.70f, 1.f};
    static constexpr Color kStar{1.f, 0.92f, 0.30f, 1.f};
    static constexpr Color kSkin{1.f, 0.80f, 0.62f, 1.f};
    static constexpr Color kMetal{0.80f, 0.84f, 0.90f, 1.f};

    static constexpr Color kPanel{0.10f, 0.12f, 0.18f, 0.97f};
    static constexpr Color kPanelInner{0.16f, 0.19f, 0.27f, 1.f};
    static constexpr Color kPanelOutline{1.f, 1.f, 1.f, 0.16f};
    // The rim round prompts drawn straight over the world, and the disc behind their icons.
    static constexpr Color kPromptRim{0.06f, 0.07f, 0.11f, 0.85f};
    static constexpr Color kPromptBacking{0.06f, 0.07f, 0.11f, 0.55f};
    static constexpr float kPromptRimWidth = 4.f;
    static constexpr Color kChip{0.06f, 0.07f, 0.10f, 0.72f};  // the counters' backing
    static constexpr Color kScrim{0.f, 0.f, 0.f, 0.55f};       // dims the game behind a dialog
    static constexpr Color kShadow{0.f, 0.f, 0.f, 0.40f};

    static constexpr Color kPrimary{1.f, 0.55f, 0.10f, 1.f};    // the one action a screen wants
    static constexpr Color kPrimaryEdge{0.70f, 0.30f, 0.02f, 1.f};
    static constexpr Color kAdvert{0.22f, 0.70f, 0.40f, 1.f};   // actions paid for by watching an advert
    static constexpr Color kAdvertEdge{0.10f, 0.40f, 0.20f, 1.f};
    static constexpr Color kNeutral{0.30f, 0.36f, 0.48f, 1.f};  // close, back and other ways out
    static constexpr Color kNeutralEdge{0.16f, 0.20f, 0.28f, 1.f};
    static constexpr Color kToggleOff{0.34f, 0.36f, 0.42f, 1.f};

    // ---- Sizes, in canvas units of the 1080-wide reference ----
    static constexpr float kTouch = 120;      // the smallest side of anything pressed; above 88 on a phone
    static constexpr float kMargin = 32;      // distance from the screen edge
    static constexpr float kRadius = 28;      // panel corners
    // The replay screen's rows of buttons, up from the bottom edge: pause, camera and back; the speeds;
    // SAVE CLIP, with AGAIN beside it once the replay has ended.
    static constexpr float kReplayRow1 = kMargin + 65, kReplayRow2 = kReplayRow1 + 150,
                           kReplayRow3 = kReplayRow1 + 300;
    // The room the replay screen takes: its widest row (pause, camera and back) between the margins, and
    // its title, notice and rows one above the other, the height of a landscape screen at 100 %.
    static constexpr float kReplayWidth = 960 + 2 * kMargin, kReplayHeight = 1080;
    static constexpr int kFontSmall = 40;
    static constexpr int kFontBody = 48;
    static constexpr int kFontTitle = 64;
    static constexpr int kFontCounter = 60;
    static constexpr int kFontHeadline = 96;

    // ---- Shapes ----
    static ImageStyle PanelStyle() { return {kRadius, 3, kPanelOutline, {0, -10}, kShadow}; }
    static ImageStyle ButtonStyle(Color edge) { return {kRadius, 4, edge, {0, -8}, kShadow}; }
    static ImageStyle PillStyle() { return {1000, 2, kPanelOutline, {0, -4}, kShadow}; }
    static ImageStyle RoundStyle(Color edge) { return {1000, 4, edge, {0, -6}, kShadow}; }
};

}  // namespace ts
