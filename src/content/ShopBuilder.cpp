// The shop screen: its tabs, their lists, the advert offer and the review prompt.
#include <string>

#include "content/DialogWidgets.h"
#include "content/HudIcons.h"
#include "content/HudParts.h"
#include "content/HudStyle.h"
#include "content/PadGlyphs.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/mountain/MountainData.h"
#include "game/ui/AchievementsController.h"
#include "game/ui/ShopController.h"

namespace ts {

namespace {

using W = HudWidgets;
using D = DialogWidgets;
// These tops are measured down from the panel's upper edge. The tab buttons are 100 high and start
// at 195, so they end at 295, just clear of the count line at 300. That line is 60 high and ends
// at 360, above the list at 380. Tabs without a count line start their list 70 higher, at 310.
constexpr float kCashTop = 135;
constexpr float kTabsTop = 195;
constexpr float kLinesTop = 300;
constexpr float kListTop = 380;

template <typename F>
std::function<void()> OnShop(ShopController& shop, F action) {
    // The listener holds a weak reference, so a press that arrives after the controller is gone
    // does nothing. The action is copied into the closure and may therefore capture loop indices
    // by value, but not references to locals of a builder.
    return [shop = Weak<ShopController>(&shop), action] {
        if (ShopController* s = shop.Get()) action(*s);
    };
}

// Stretches over the whole dialog panel, so the tabs lie on top of one another and share one
// origin for the tops above. BuildShop has to leave just one of them active.
GameObject& TabPanel(Scene& scene, GameObject& panel, const std::string& name) {
    GameObject& g = scene.Create(name, &panel);
    W::Stretch(g, {0, 0}, {1, 1});
    return g;
}

void BuildTabs(Scene& scene, GameObject& panel, ShopController& shop) {
    for (int i = 0; i < ShopController::kTabs; ++i) {
        std::string caption = ShopController::TabNames[static_cast<size_t>(i)];
        // The shorter words change the visible caption alone; the object's name below is still
        // built from the full TabNames entry.
        if (caption == "Achievements") caption = "Awards";
        if (caption == "Mountains") caption = "Peaks";
        // The x position and the zero width given here do not last, because the anchors and size
        // delta set below replace them.
        Button& tab = W::MakeButton(scene, panel, std::string("Tab") + ShopController::TabNames[static_cast<size_t>(i)],
                                    caption, "", {0, 1}, {0, -kTabsTop - 50}, {0, 100}, HudStyle::kNeutral,
                                    HudStyle::kNeutralEdge);
        // Five equal shares of the panel's width, whatever the screen makes of it.
        auto* rt = tab.gameObject().Get<RectTransform>();
        // With five tabs the share is 0.2: tab 0 spans 0.015 to 0.209 of the width and tab 4 spans
        // 0.791 to 0.985, which leaves a margin of 1.5% at both sides.
        const float share = 1.f / ShopController::kTabs;
        rt->SetAnchors({0.015f + 0.97f * share * i, 1}, {0.015f + 0.97f * share * (i + 1), 1});
        // The anchors are apart in x, so -10 makes the button 10 narrower than its share and opens
        // a gap between neighbours. They coincide in y, so 100 is the plain height.
        rt->SetSizeDelta({-10, 100});
        if (Label* l = tab.gameObject().GetInChildren<Label>(true)) l->SetFontSize(HudStyle::kFontSmall);
        // The index is captured by value, since i changes and ends with the loop. The same index
        // addresses TabButtons here and Panels in BuildShop, so both must keep the order of
        // TabNames.
        tab.onClick.AddListener(OnShop(shop, [i](ShopController& s) { s.TabPressed(i); }));
        shop.TabButtons[static_cast<size_t>(i)].Reset(&tab);
    }
}

// Rows 0 and 1 are bought through the shop controller; rows 2 and 3 are advert rewards that go
// through the HUD controller, which is why both are passed in.
void BuildCrowdTab(Scene& scene, GameObject& tab, ShopController& shop, UIController& hud, Hud& out) {
    shop.CrowdCount.Reset(&D::Line(scene, tab, "CrowdCount", kLinesTop, 60, HudStyle::kFontBody, HudStyle::kText));
    ScrollList list = D::MakeList(scene, tab, "CrowdList", kListTop, 30);
    RowButtons crowd = D::MakeRow(scene, list, "AddCrowdMembers", 0, "BUY", false);
    crowd.buy->onClick.AddListener(OnShop(shop, [](ShopController& s) { s.BuyCrowdMemberPressed(); }));
    SetText(crowd.row.price, "One more member in every drop");
    shop.AddCrowdMembers = crowd.row;
    // The price label of this row carries the fixed sentence set above. Emptying the stored handle
    // leaves the shop without a way to write a price over it; the label itself stays on screen.
    shop.AddCrowdMembers.price.Reset();
    RowButtons income = D::MakeRow(scene, list, "UppgradeIncome", 1, "BUY", false);
    income.buy->onClick.AddListener(OnShop(shop, [](ShopController& s) { s.BuyOfflinePressed(); }));
    shop.UppgradeIncome = income.row;

    // Rows made with true as the last argument are used through their advert button, and those
    // made with false through their buy button.
    RowButtons extraCrowd = D::MakeRow(scene, list, "BuyExtraCrowd", 2, "", true);
    SetText(extraCrowd.row.title, "Free crew member");
    SetText(extraCrowd.row.price, "Watch an advert");
    extraCrowd.advert->onClick.AddListener(OnHud(hud, [](UIController& h) { h.BuyExtraCrowdPressed(); }));
    out.extraCrowdButton = extraCrowd.advert;
    RowButtons extraIncome = D::MakeRow(scene, list, "BuyExtraIncome", 3, "", true);
    SetText(extraIncome.row.title, "Free offline level");
    SetText(extraIncome.row.price, "Watch an advert");
    extraIncome.advert->onClick.AddListener(OnHud(hud, [](UIController& h) { h.BuyExtraIncomePressed(); }));
    out.extraIncomeButton = extraIncome.advert;
    // The count has to match the rows made above, indices 0 to 3; a new row needs a higher count
    // here.
    D::SetListHeight(list, D::RowsHeight(4));
}

// Upgrades and enhancements share one list. Each group numbers its handlers and its button array
// from 0, while the row position runs on through both.
void BuildUpgradesTab(Scene& scene, GameObject& tab, ShopController& shop) {
    ScrollList list = D::MakeList(scene, tab, "UpgradesList", kListTop - 70, 30);
    for (int i = 0; i < 6; ++i) {
        RowButtons r = D::MakeRow(scene, list, "RewardLevel" + std::to_string(i), i, "BUY", false);
        r.buy->onClick.AddListener(OnShop(shop, [i](ShopController& s) { s.BuyUpgradePressed(i); }));
        shop.RewardLevelButtons[static_cast<size_t>(i)] = r.row;
    }
    for (int i = 0; i < 6; ++i) {
        // The position is offset by the six upgrade rows: enhancement 2 sits in slot 8, yet its
        // press calls BuyEnhancementPressed(2).
        RowButtons r = D::MakeRow(scene, list, "Enhancement" + std::to_string(i), 6 + i, "BUY", false);
        r.buy->onClick.AddListener(OnShop(shop, [i](ShopController& s) { s.BuyEnhancementPressed(i); }));
        shop.EnhancementButtons[static_cast<size_t>(i)] = r.row;
    }
    D::SetListHeight(list, D::RowsHeight(12));
}

void BuildMountainsTab(Scene& scene, GameObject& tab, ShopController& shop) {
    ScrollList list = D::MakeList(scene, tab, "MountainsList", kListTop - 70, 30);
    for (int i = 0; i < MountainData::kCount; ++i) {
        RowButtons r = D::MakeRow(scene, list, "Mountain" + std::to_string(i), i, "GO", false);
        r.buy->onClick.AddListener(OnShop(shop, [i](ShopController& s) { s.BuyMountainPressed(i); }));
        // Rows are appended, so a row's index equals its mountain's number only if MountainButtons
        // is empty when this function starts.
        shop.MountainButtons.push_back(r.row);
    }
    D::SetListHeight(list, D::RowsHeight(MountainData::kCount));
}

void BuildStatsTab(Scene& scene, GameObject& tab, ShopController& shop) {
    ScrollList list = D::MakeList(scene, tab, "StatsList", kListTop - 70, 30);
    GameObject& text = scene.Create("StatsText", list.content);
    W::Stretch(text, {0, 0}, {1, 1}, 10);
    shop.StatsText.Reset(&W::Text(text, "", HudStyle::kFontSmall, TextAnchor::UpperLeft, HudStyle::kText));
    // The height is fixed for 41 lines at 1.05 times the font size and does not follow the text,
    // so a longer statistics text needs a larger count here.
    D::SetListHeight(list, 41 * HudStyle::kFontSmall * 1.05f);
}

// The controller is added to the object passed in, so each call makes a separate list with its own
// controller. That lets another screen reuse it through BuildAchievementsRows with a different
// top.
void BuildAchievementsList(Scene& scene, GameObject& tab, float top) {
    ScrollList list = D::MakeList(scene, tab, "AchievementsList", top, 30);
    auto& achievements = tab.Add<AchievementsController>();
    for (int i = 0; i < AchievementsController::kCount; ++i) {
        RowButtons r = D::MakeRow(scene, list, "Achievement" + std::to_string(i), i, "", false);
        // The row object is reached through its title, which therefore has to be a direct child of
        // the row. Objects ends up in achievement order.
        achievements.Objects.emplace_back(&r.row.title->gameObject().transform().parent()->gameObject());
    }
    D::SetListHeight(list, D::RowsHeight(AchievementsController::kCount));
}

// The same onClose serves the close button and the escape entry, so both ways out behave alike.
// The result is the dialog's root, not its panel. The caller may pass null for textOut when it has
// no need to change the text later.
GameObject& SmallDialog(Scene& scene, GameObject& parent, UIController& hud, const std::string& name,
                        const std::string& title, const std::string& text, std::function<void()> onClose,
                        Label** textOut) {
    DialogFrame d = W::MakeDialog(scene, parent, name, title, {860, 620}, onClose);
    hud.AddEscapeClose(*d.root, onClose);
    W::PadGlyph(scene, d.close->gameObject(), PadGlyphs::kB, PadGlyphs::kSide);
    GameObject& line = scene.Create(name + "Text", d.panel);
    W::Place(line, {0.5f, 1}, {0, -160}, {760, 240}, {0.5f, 1});
    Label& l = W::Text(line, text, HudStyle::kFontBody, TextAnchor::MiddleCenter, HudStyle::kText);
    if (textOut) *textOut = &l;
    return *d.root;
}

}  // namespace

// Each achievement row has its title as child 0 and its goal as child 1.
void BuildAchievementsRows(Scene& scene, GameObject& panel, float top) { BuildAchievementsList(scene, panel, top); }

void BuildShop(Scene& scene, GameObject& ui, UIController& hud, Hud& out) {
    DialogFrame shopFrame = D::MakeTallDialog(scene, ui, hud, "ShopDlg", "Shop", {});
    auto& shop = shopFrame.root->Add<ShopController>();
    hud.Shop.Reset(shopFrame.root);
    auto close = OnHud(hud, [](UIController& h) { h.HideShopPressed(); });
    shopFrame.close->onClick.AddListener(close);
    // Replaces the handler of the newest escape entry, which must be the shop's own. Both
    // SmallDialog calls further down add entries of their own, so this has to run before them.
    hud.EscapeCloses.back().close = close;
    GameObject& panel = *shopFrame.panel;
    shop.Cash.Reset(&D::Line(scene, panel, "Cash", kCashTop, 50, HudStyle::kFontSmall, HudStyle::kCash));
    BuildTabs(scene, panel, shop);

    // The order here decides which panel a tab button shows, as button i and panel i share an
    // index. The Build calls below use the same positions.
    GameObject* tabs[ShopController::kTabs] = {
        &TabPanel(scene, panel, "CrowdPanel"), &TabPanel(scene, panel, "UpgradesPanel"),
        &TabPanel(scene, panel, "MountainsPanel"), &TabPanel(scene, panel, "StatsPanel"),
        &TabPanel(scene, panel, "AchievementsPanel")};
    for (int i = 0; i < ShopController::kTabs; ++i) shop.Panels[static_cast<size_t>(i)].Reset(tabs[i]);
    BuildCrowdTab(scene, *tabs[0], shop, hud, out);
    BuildUpgradesTab(scene, *tabs[1], shop);
    BuildMountainsTab(scene, *tabs[2], shop);
    BuildStatsTab(scene, *tabs[3], shop);
    BuildAchievementsList(scene, *tabs[4], kListTop - 70);
    // All panels cover the same area, so every one but the crowd panel starts switched off.
    for (int i = 1; i < ShopController::kTabs; ++i) tabs[i]->SetActive(false);

    Label* offerText = nullptr;
    // The text starts empty and its label is handed back through offerText, so that the shop can
    // fill it in through BuyWithAdText.
    GameObject& offer = SmallDialog(scene, *shopFrame.root, hud, "BuyWithAd", "Watch an advert?", "", OnShop(shop, [](ShopController& s) { s.ShowBuyItem(false); }), &offerText);
    shop.BuyWithAdText.Reset(offerText);
    // SmallDialog returns the root, so the panel is fetched as its first child. Putting another
    // object before the panel would send the button to the wrong parent.
    Button& watch = W::MakeButton(scene, offer.transform().GetChild(0)->gameObject(), "BuyLastItem", "WATCH", HudIcons::kAdvert, {0.5f, 0}, {0, 110}, {420, 140},
                                  HudStyle::kAdvert, HudStyle::kAdvertEdge);
    watch.onClick.AddListener(OnShop(shop, [](ShopController& s) { s.BuyLastItem(); }));
    shop.BuyWithAd.Reset(&offer);

    GameObject& review = SmallDialog(scene, *shopFrame.root, hud, "ReviewDialog", "Enjoying the game?",
                                     "Tell other players what you think: rate Tumblestack Mogul!",
                                     OnShop(shop, [](ShopController& s) { s.HideReviewDialogPressed(); }), nullptr);
    GameObject& reviewPanel = review.transform().GetChild(0)->gameObject();
    // The two buttons are 360 wide and centred 200 to either side of the middle, which leaves a
    // gap of 40 between them.
    Button& rate = W::MakeButton(scene, reviewPanel, "ReviewButton", "RATE", HudIcons::kStar, {0.5f, 0}, {-200, 110},
                                 {360, 140}, HudStyle::kPrimary, HudStyle::kPrimaryEdge);
    rate.onClick.AddListener(OnShop(shop, [](ShopController& s) { s.ReviewPressed(); }));
    Button& later = W::MakeButton(scene, reviewPanel, "NotNowButton", "NOT NOW", "", {0.5f, 0}, {200, 110}, {360, 140},
                                  HudStyle::kNeutral, HudStyle::kNeutralEdge);
    // Declining runs the same handler as the close button and the escape entry of this dialog.
    later.onClick.AddListener(OnShop(shop, [](ShopController& s) { s.HideReviewDialogPressed(); }));
    shop.ReviewDialog.Reset(&review);
    out.shop = shopFrame.root;
}

}  // namespace ts
