// The customising booth's screen: the member being dressed, its name, the palette and the way through the
// crew; and the town's menu of every dialog.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/DialogWidgets.h"
#include "content/HudIcons.h"
#include "content/HudParts.h"
#include "content/HudStyle.h"
#include "content/PadGlyphs.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIIcons.h"
#include "game/ui/SkinsMenuController.h"

namespace ts {

namespace {

using W = HudWidgets;
using D = DialogWidgets;
// This one name ties together the registered texture, the sprite of the image and the lookup for
// the picker.
constexpr const char* kPaletteSprite = "skins_palette";

// Hue across, from white at the top through the full colours to black at the bottom; the corners are
// rounded off and transparent.
std::shared_ptr<Texture> MakePalette() {
    const int w = 256, h = 128, corner = 14;
    // Starts fully transparent, so the pixels skipped at the corners need no colour of their own.
    Bitmap pixels(w, h, {0, 0, 0, 0});
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // How far x reaches into the corner zone: 14 at x = 0 and at x = 255, and 0 from 14 to
            // 241. Pixel (0, 0) gives 196 + 196, more than 14 squared, and is skipped; (0, 64)
            // gives exactly 196 and is kept.
            int dx = std::max({corner - x, x - (w - 1 - corner), 0});
            int dy = std::max({corner - y, y - (h - 1 - corner), 0});
            if (dx * dx + dy * dy > corner * corner) continue;
            // Runs from 0 to just under 6 across the width. The three ramps below turn it into a
            // colour: 0 is red, and 3, in the middle column, is cyan.
            float hue = static_cast<float>(x) / w * 6.f;
            float r = std::clamp(std::abs(hue - 3.f) - 1.f, 0.f, 1.f);
            float g = std::clamp(2.f - std::abs(hue - 2.f), 0.f, 1.f);
            float b = std::clamp(2.f - std::abs(hue - 4.f), 0.f, 1.f);
            // Dividing by h - 1 lets the last row reach exactly 1 and so pure black.
            float v = static_cast<float>(y) / (h - 1);  // 0 top, 1 bottom
            Color c;
            if (v < 0.5f) {
                float t = v * 2;  // white to full colour
                c = {1 + (r - 1) * t, 1 + (g - 1) * t, 1 + (b - 1) * t, 1};
            } else {
                float t = (1 - v) * 2;  // full colour to black
                c = {r * t, g * t, b * t, 1};
            }
            pixels.SetPixel(x, y, c);
        }
    }
    auto texture = std::make_shared<Texture>(std::move(pixels));
    // Without wrapping, sampling at the white top edge can't blend in the black bottom row.
    texture->repeat = false;
    return texture;
}

template <typename F>
std::function<void()> OnMenu(SkinsMenuController& menu, F action) {
    // A weak reference again: a button that outlives the menu controller then does nothing when
    // pressed.
    return [m = Weak<SkinsMenuController>(&menu), action] {
        if (SkinsMenuController* s = m.Get()) action(*s);
    };
}

}  // namespace

void BuildSkinsMenu(Scene& scene, GameObject& ui, UIController& hud) {
    // Handed to the dialog builder at once, as it needs the HUD alone and not the menu controller
    // that is added later.
    auto close = OnHud(hud, [](UIController& h) { h.HideCustomiseCrowdMembersPressed(); });
    DialogFrame d = D::MakeTallDialog(scene, ui, hud, "SkinsMenu", "Customise crew", close);
    hud.SkinsMenu.Reset(d.root);
    auto& menu = d.root->Add<SkinsMenuController>();
    GameObject& panel = *d.panel;

    GameObject& preview = scene.Create("Preview", &panel);
    W::Place(preview, {0.5f, 1}, {0, -170}, {260, 260}, {0.5f, 1});
    Image& swatch = W::Panel(preview, HudStyle::kText, false);
    swatch.SetStyle(HudStyle::RoundStyle(HudStyle::kPanelOutline));
    // The controller gets the round swatch itself as the member's picture.
    menu.Player.Reset(&swatch);
    // The star is partly transparent, so the colour of the swatch shows through it.
    W::Icon(scene, preview, "PreviewFace", HudIcons::kStar, {0.5f, 0.5f}, {0, 0}, 120).SetColor({1, 1, 1, 0.6f});

    Button& prev = W::MakeButton(scene, panel, "PrevPlayer", "<", "", {0.5f, 1}, {-300, -300}, {140, 140},
                                 HudStyle::kNeutral, HudStyle::kNeutralEdge);
    prev.onClick.AddListener(OnMenu(menu, [](SkinsMenuController& m) { m.PrevPlayerPressed(); }));
    Button& next = W::MakeButton(scene, panel, "NextPlayer", ">", "", {0.5f, 1}, {300, -300}, {140, 140},
                                 HudStyle::kNeutral, HudStyle::kNeutralEdge);
    next.onClick.AddListener(OnMenu(menu, [](SkinsMenuController& m) { m.NextPlayerPressed(); }));

    Label& member = D::Line(scene, panel, "MemberText", 440, 56, HudStyle::kFontSmall, HudStyle::kTextDim);
    menu.MemberText.Reset(&member);

    GameObject& field = scene.Create("Name", &panel);
    W::Place(field, {0.5f, 1}, {0, -510}, {700, 120}, {0.5f, 1});
    W::Panel(field, HudStyle::kPanelInner, true).SetStyle({24, 4, HudStyle::kMetal, {0, -4}, HudStyle::kShadow});
    auto& input = field.Add<InputField>();
    // The limit comes from the controller, so the field and the code behind it agree on the
    // longest name.
    input.SetCharacterLimit(SkinsMenuController::kMaxNameLength);
    GameObject& text = scene.Create("NameText", &field);
    W::Stretch(text, {0, 0}, {1, 1}, 16);
    Label& nameLabel = W::Text(text, "", HudStyle::kFontBody, TextAnchor::MiddleCenter, HudStyle::kText);
    // A name is shown as typed: a "<" in it is no markup.
    nameLabel.SetRichText(false);
    nameLabel.SetWordWrap(false);
    input.SetTextComponent(&nameLabel);
    // The edited text is ignored here and UpdateName is called without it; the controller gets its
    // link to the field through menu.Name below.
    input.onEndEdit.AddListener([m = Weak<SkinsMenuController>(&menu)](const std::string&) {
        if (SkinsMenuController* s = m.Get()) s->UpdateName();
    });
    menu.Name.Reset(&input);

    // Must come before the Find call further down, whose result is used without a null check.
    UIIcons::RegisterTexture(kPaletteSprite, MakePalette());
    GameObject& paletteObject = scene.Create("Palette", &panel);
    // Three times the 256 by 128 bitmap in both directions, so the rounded corners keep their
    // shape.
    W::Place(paletteObject, {0.5f, 1}, {0, -670}, {768, 384}, {0.5f, 1});
    Image& palette = W::Panel(paletteObject, HudStyle::kText, true);
    palette.SetSprite(kPaletteSprite);
    auto& picker = paletteObject.Add<ColorPicker>();
    // The picker shares the very texture that the image draws, so its colours match what the
    // player sees.
    picker.palette = UIIcons::Find(kPaletteSprite)->texture;
    picker.picture.Reset(&palette);
    picker.menu.Reset(&menu);
    GameObject& marker = scene.Create("PickerMarker", &paletteObject);
    // The offset counts from the lower left corner of the palette; 384 and 192 are half its size,
    // so the marker starts in the middle.
    W::Place(marker, {0, 0}, {384, 192}, {44, 44});
    W::Panel(marker, {1, 1, 1, 0.9f}, false).SetStyle(HudStyle::RoundStyle(HudStyle::kTextDark));
    picker.pickerObj.Reset(&marker);
}

namespace {
struct MenuEntry {
    const char* name;
    const char* caption;
    // A plain function pointer: the lambdas in the table convert to it because they capture
    // nothing, so an entry can't hold state of its own.
    void (*open)(UIController&);
};

// The order is the layout, filled in pairs from left to right. The first entry also gets the
// primary colours and the first focus.
const MenuEntry kMenu[] = {
    {"MenuShop", "Shop", [](UIController& h) { h.ShowShopPressed(); }},
    {"MenuOffice", "Office", [](UIController& h) { h.ShowHireExtraPeopleDlg(true); }},
    {"MenuUpgrades", "Upgrades", [](UIController& h) { h.ShowUpgradesDlg(true); }},
    {"MenuEnhancements", "Enhance", [](UIController& h) { h.ShowEnhancementsDlg(true); }},
    {"MenuHospital", "Hospital", [](UIController& h) { h.ShowHospitalDlg(true); }},
    {"MenuMountains", "Mountains", [](UIController& h) { h.ShowMountainsDlg(true); }},
    {"MenuStats", "Statistics", [](UIController& h) { h.ShowStatsDlg(true); }},
    {"MenuAchievements", "Awards", [](UIController& h) { h.ShowAchievementsDlg(true); }},
    {"MenuLeaderboard", "Leaders", [](UIController& h) { h.ShowLeaderboardDlg(true); }},
    {"MenuSkins", "Crew look", [](UIController& h) { h.CustomiseCrowdMembersPressed(); }},
};
}  // namespace

GameObject& BuildTownMenu(Scene& scene, GameObject& ui, UIController& hud) {
    DialogFrame d = W::MakeDialog(scene, ui, "TownMenu", "Town", {900, 900}, {});
    // The closure needs the root, which exists only after MakeDialog, so the dialog is made with
    // an empty handler and the close button is wired up afterwards.
    auto close = [root = Weak<GameObject>(d.root)] {
        if (root) root->SetActive(false);
    };
    d.close->onClick.AddListener(close);
    hud.AddEscapeClose(*d.root, close);
    W::PadGlyph(scene, d.close->gameObject(), PadGlyphs::kB, PadGlyphs::kSide);
    hud.TownMenu.Reset(d.root);
    const int count = static_cast<int>(std::size(kMenu));
    for (int i = 0; i < count; ++i) {
        const MenuEntry& e = kMenu[i];
        float x = (i % 2 == 0) ? -205.f : 205.f;
        // The integer division puts two entries in a row: entry 5 goes to the right column at -190
        // - 2 * 140 = -470. The ten entries end at -750; an eleventh would be centred at -890 and
        // run over the edge of the 900 high panel.
        float y = -190.f - (i / 2) * 140.f;
        Button& b = W::MakeButton(scene, *d.panel, e.name, e.caption, "", {0.5f, 1}, {x, y}, {390, 120},
                                  i == 0 ? HudStyle::kPrimary : HudStyle::kNeutral,
                                  i == 0 ? HudStyle::kPrimaryEdge : HudStyle::kNeutralEdge);
        if (i == 0) b.SetFocusFirst(true);  // keys and pads land on the shop first
        auto open = e.open;
        // Hides this menu before the chosen dialog opens, so the two are not up together. The HUD
        // is held weakly, and if it is gone the press merely closes the menu.
        b.onClick.AddListener([close, open, hud = Weak<UIController>(&hud)] {
            close();
            if (UIController* h = hud.Get()) open(*h);
        });
    }
    return *d.root;
}

}  // namespace ts
