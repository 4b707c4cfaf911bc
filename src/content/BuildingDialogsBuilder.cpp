// The dialogs the town's plates open: the office's hiring, statistics, achievements and leaderboard
// dialogs, the upgrades and enhancements dialogs, the hospital and the mountains dialog.
#include <string>

#include "content/DialogWidgets.h"
#include "content/HudIcons.h"
#include "content/HudParts.h"
#include "content/HudStyle.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/mountain/MountainData.h"
#include "game/ui/BuildingDialogs.h"
#include "game/ui/LeaderboardController.h"
#include "game/ui/RoundOverController.h"
#include "game/ui/StatsDlgController.h"

namespace ts {

// Declared here and called by BuildAchievements, which passes the panel and the top at which the
// rows begin.
void BuildAchievementsRows(Scene& scene, GameObject& panel, float top);

namespace {

using W = HudWidgets;
using D = DialogWidgets;
// The cash line starts at 135 and CashLine gives it 56, so it ends at 191, just above the list at
// kListTop. Dialogs without a cash line start their list at 150 instead.
constexpr float kCashTop = 135;
constexpr float kListTop = 200;

// Turns a controller action into a click listener. The listener holds the controller weakly and
// copies the action, so a click that comes after the controller is gone does nothing.
template <typename C, typename F>
std::function<void()> On(C& controller, F action) {
    return [c = Weak<C>(&controller), action] {
        if (C* p = c.Get()) action(*p);
    };
}

// A plate dialog: closing it (button or Escape) goes through the HUD's switch, which tells the tutorial.
DialogFrame PlateDialog(Scene& scene, GameObject& ui, UIController& hud, const std::string& name,
                        const std::string& title, void (UIController::*show)(bool), Weak<GameObject> UIController::*field) {
    // The member pointer show is copied into the close handler, since the handler runs long after
    // this call has returned. The root is then stored in the HUD's field, which is how the HUD
    // reaches the dialog later.
    DialogFrame d = D::MakeTallDialog(scene, ui, hud, name, title, OnHud(hud, [show](UIController& h) { (h.*show)(false); }));
    (hud.*field).Reset(d.root);
    return d;
}

// Rows whose lines are sentences rather than names.
void SmallText(const ItemRow& row) {
    // The row's labels are weak references, so each is resolved first and skipped when it is gone.
    for (const Weak<Label>* l : {&row.title, &row.price})
        if (Label* label = l->Get()) label->SetFontSize(31);
}

Weak<Label> CashLine(Scene& scene, GameObject& panel) {
    return Weak<Label>(&D::Line(scene, panel, "Cash", kCashTop, 56, HudStyle::kFontBody, HudStyle::kCash));
}

// Builds a dialog of six levelled items. C must offer Cash, an UpgradeItems container that already
// holds at least six entries, and BuyUpgradePressed and AdBuyUpgradePressed taking an index.
template <typename C>
void BuildLevelsDialog(Scene& scene, GameObject& ui, UIController& hud, const std::string& name, const std::string& title,
                       void (UIController::*show)(bool), Weak<GameObject> UIController::*field) {
    DialogFrame d = PlateDialog(scene, ui, hud, name, title, show, field);
    auto& c = d.root->Add<C>();
    c.Cash = CashLine(scene, *d.panel);
    ScrollList list = D::MakeList(scene, *d.panel, name + "List", kListTop, 30);
    // The same i places the row, is handed to both handlers and picks the entry in UpgradeItems,
    // so the row order on screen is the controller's item order.
    for (int i = 0; i < 6; ++i) {
        RowButtons r = D::MakeRow(scene, list, name + "Row" + std::to_string(i), i, "BUY", true);
        // Passing true here goes with using r.advert below; BuildMountains passes false and leaves
        // that button alone.
        r.buy->onClick.AddListener(On(c, [i](C& x) { x.BuyUpgradePressed(i); }));
        r.advert->onClick.AddListener(On(c, [i](C& x) { x.AdBuyUpgradePressed(i); }));
        c.UpgradeItems[static_cast<size_t>(i)] = r.row;
    }
    // The content height must count the same six rows as the loop; change both together.
    D::SetListHeight(list, D::RowsHeight(6));
}

// A row of a two-offer dialog: its labels and buttons go to the controller's fields, its presses to its
// handlers.
template <typename C>
struct Offer {
    const char* name;
    const char* caption;
    // Pointers to members rather than to objects: the table of offers is written before the
    // dialog's controller exists, and BuildOffers applies them to the controller once it has been
    // added.
    Weak<Label> C::*title;
    Weak<Label> C::*price;
    Weak<Button> C::*buy;
    Weak<Button> C::*advert;
    void (C::*pressed)();
    void (C::*adPressed)();
};

// N is deduced from the array, so another entry in the caller's table adds its row and the
// matching list height without further changes.
template <typename C, size_t N>
void BuildOffers(Scene& scene, GameObject& ui, UIController& hud, const char* name, const char* title,
                 void (UIController::*show)(bool), Weak<GameObject> UIController::*field, const Offer<C> (&offers)[N]) {
    DialogFrame d = PlateDialog(scene, ui, hud, name, title, show, field);
    auto& c = d.root->Add<C>();
    c.Cash = CashLine(scene, *d.panel);
    ScrollList list = D::MakeList(scene, *d.panel, std::string(name) + "List", kListTop, 30);
    for (size_t i = 0; i < N; ++i) {
        const Offer<C>& o = offers[i];
        RowButtons r = D::MakeRow(scene, list, o.name, static_cast<int>(i), o.caption, true);
        c.*o.title = r.row.title;
        c.*o.price = r.row.price;
        (c.*o.buy).Reset(r.buy);
        (c.*o.advert).Reset(r.advert);
        // The handlers are copied out of the offer because the listeners outlive it: o refers to
        // an array local to BuildOffice or BuildHospital, which is gone by the time anyone clicks.
        auto pressed = o.pressed, adPressed = o.adPressed;
        r.buy->onClick.AddListener(On(c, [pressed](C& x) { (x.*pressed)(); }));
        r.advert->onClick.AddListener(On(c, [adPressed](C& x) { (x.*adPressed)(); }));
        SmallText(r.row);
    }
    D::SetListHeight(list, D::RowsHeight(static_cast<int>(N)));
}

void BuildOffice(Scene& scene, GameObject& ui, UIController& hud) {
    using O = OfficeDlgController;
    // Array order is row order: hiring on top, offline cash below. In each entry the first label
    // becomes the row's title and the second its price.
    const Offer<O> offers[] = {
        {"Hire", "HIRE", &O::CrowdCount, &O::HireCost, &O::HireButton, &O::AdHireButton, &O::HirePersonPressed,
         &O::AdHirePersonPressed},
        {"Offline", "BUY", &O::OfflineCash, &O::OfflineCost, &O::BuyOfflineButton, &O::AdBuyOfflineButton,
         &O::IncreaseOfflineCashPressed, &O::AdIncreaseOfflineCashPressed}};
    BuildOffers(scene, ui, hud, "HireExtraPeopleDlg", "Office", &UIController::ShowHireExtraPeopleDlg,
                &UIController::HireExtraPeopleDlg, offers);
}

void BuildHospital(Scene& scene, GameObject& ui, UIController& hud) {
    using H = HospitalDlgController;
    // Same layout as the office's table: the status label takes the row's title, the cost label
    // its price, and the plain handler comes before the advert one.
    const Offer<H> offers[] = {
        {"Repair", "HEAL", &H::HealthStatus, &H::RwpairCost, &H::RepairButton, &H::AdRepairButton,
         &H::RepairTeamPressed, &H::AdRepairTeamPressed},
        {"Booster", "BUY", &H::BoosterStatus, &H::BooosterCost, &H::BoosterButton, &H::AdBoosterButton,
         &H::BoosterPressed, &H::AdBoosterPressed}};
    BuildOffers(scene, ui, hud, "HospitalDlg", "Hospital", &UIController::ShowHospitalDlg, &UIController::HospitalDlg,
                offers);
}

void BuildMountains(Scene& scene, GameObject& ui, UIController& hud) {
    DialogFrame d = PlateDialog(scene, ui, hud, "MountainsDlg", "Mountains", &UIController::ShowMountainsDlg,
                                &UIController::MountainsDlg);
    auto& c = d.root->Add<MountainDlgController>();
    c.Cash = CashLine(scene, *d.panel);
    ScrollList list = D::MakeList(scene, *d.panel, "MountainsList", kListTop, 30);
    // Each row is appended to MountainButtons, so entry i belongs to mountain i, the index its
    // button passes on, provided the controller's list starts empty.
    for (int i = 0; i < MountainData::kCount; ++i) {
        RowButtons r = D::MakeRow(scene, list, "Mountain" + std::to_string(i), i, "GO", false);
        r.buy->onClick.AddListener(On(c, [i](MountainDlgController& x) { x.BuyMountainPressed(i); }));
        c.MountainButtons.push_back(r.row);
    }
    D::SetListHeight(list, D::RowsHeight(MountainData::kCount));
}

void BuildStats(Scene& scene, GameObject& ui, UIController& hud) {
    DialogFrame d = PlateDialog(scene, ui, hud, "StatsDlg", "Statistics", &UIController::ShowStatsDlg, &UIController::StatsDlg);
    auto& c = d.root->Add<StatsDlgController>();
    ScrollList list = D::MakeList(scene, *d.panel, "StatsList", 150, 30);
    // The list is stacked by hand from these numbers: the chart takes 0 to 300, the first text
    // starts at 320 and the second directly after the first one's column.
    const float chartHeight = 300, lineHeight = HudStyle::kFontSmall * 1.02f;
    GameObject& chart = scene.Create("PayoutChart", list.content);
    D::TopStrip(chart, 0, chartHeight, 10);
    W::Panel(chart, HudStyle::kPanelInner, false).SetStyle({20, 0, {}, {0, 0}, {}});
    GameObject& caption = scene.Create("PayoutCaption", &chart);
    D::TopStrip(caption, 10, 50, 20);
    c.PayoutCaption.Reset(&W::Text(caption, "", HudStyle::kFontSmall, TextAnchor::MiddleCenter, HudStyle::kTextDim));
    const int bars = static_cast<int>(RoundOverController::kRecentPayouts);
    for (int i = 0; i < bars; ++i) {
        GameObject& bar = scene.Create("PayoutBar" + std::to_string(i), &chart);
        auto& rt = bar.Add<RectTransform>();
        // The bars share the middle 94% of the chart, leaving 3% at each side. With 10 bars, bar 0
        // would span 0.03 to 0.124. The float factor comes first, so nothing is lost to integer
        // division.
        const float x0 = 0.03f + 0.94f * i / bars, x1 = 0.03f + 0.94f * (i + 1) / bars;
        rt.SetAnchors({x0, 0}, {x1, 0});
        rt.SetPivot({0.5f, 0});
        rt.SetAnchoredPosition({0, 20});
        // The width comes from the anchors less 8, which leaves a gap between neighbours. The
        // height is 210, so a full bar reaches from 20 to 230 above the chart's bottom and stays
        // clear of the caption, whose lower edge is at 240.
        rt.SetSizeDelta({-8, chartHeight - 90});
        Image& fill = W::Panel(bar, HudStyle::kMoneyGreen, false);
        // A bar's rectangle never changes size here; its value shows as the filled share from 0 to
        // 1. It starts empty until the controller sets an amount.
        fill.SetType(Image::Type::Filled);
        fill.SetFillMethod(Image::FillMethod::Vertical);
        fill.SetFillAmount(0);
        c.PayoutBars.emplace_back(&fill);
    }
    // One column under the other: the dialog is as narrow on a phone as on a desktop.
    const float column = StatsDlgController::kFirstColumnLines * lineHeight + 20;
    GameObject& s1 = scene.Create("Stats1Text", list.content);
    D::TopStrip(s1, chartHeight + 20, column, 20);
    c.Stats1Text.Reset(&W::Text(s1, "", HudStyle::kFontSmall, TextAnchor::UpperLeft, HudStyle::kText));
    GameObject& s2 = scene.Create("Stats2Text", list.content);
    // The second text gets a strip of the same height as the first, so kFirstColumnLines has to
    // leave room for both.
    D::TopStrip(s2, chartHeight + 20 + column, column, 20);
    c.Stats2Text.Reset(&W::Text(s2, "", HudStyle::kFontSmall, TextAnchor::UpperLeft, HudStyle::kText));
    D::SetListHeight(list, chartHeight + 20 + 2 * column);
}

void BuildAchievements(Scene& scene, GameObject& ui, UIController& hud) {
    DialogFrame d = PlateDialog(scene, ui, hud, "AchievementsDlg", "Achievements", &UIController::ShowAchievementsDlg,
                                &UIController::AchievementsDlg);
    // This builder adds no controller of its own; the panel's whole content comes from this call.
    BuildAchievementsRows(scene, *d.panel, 150);
}

void BuildLeaderboard(Scene& scene, GameObject& ui, UIController& hud) {
    DialogFrame d = PlateDialog(scene, ui, hud, "LeaderboardDlg", "Leaderboard", &UIController::ShowLeaderboardDlg,
                                &UIController::LeaderboardDlg);
    auto& c = d.root->Add<LeaderboardController>();
    ScrollList list = D::MakeList(scene, *d.panel, "LeaderboardList", 150, 30);
    // Ten fixed rows at a pitch of 120: row 3 starts at 360, and the content is 1200 high,
    // counting the gap after the last row.
    const int rows = 10;
    const float height = 110, gap = 10;
    for (int r = 0; r < rows; ++r) {
        GameObject& row = scene.Create("Rank" + std::to_string(r), list.content);
        D::TopStrip(row, (height + gap) * r, height, 0);
        W::Panel(row, HudStyle::kText, false).SetStyle({20, 0, {}, {0, 0}, {}});
        GameObject& back = scene.Create("Back", &row);
        // The backing is inset by 4, so the row's own panel, in the text colour, remains visible
        // as a thin frame around it.
        W::Stretch(back, {0, 0}, {1, 1}, 4);
        W::Panel(back, HudStyle::kPanelInner, false).SetStyle({18, 0, {}, {0, 0}, {}});
        // Left and right edges of the columns as shares of the row width: 16% rank, 40% name, 44%
        // score. spans, aligns and names are read with the same k and must stay in step.
        const std::pair<float, float> spans[] = {{0.f, 0.16f}, {0.16f, 0.56f}, {0.56f, 1.f}};
        const TextAnchor aligns[] = {TextAnchor::MiddleCenter, TextAnchor::MiddleLeft, TextAnchor::MiddleRight};
        const char* names[] = {"Rank", "Name", "Score"};
        for (int k = 0; k < 3; ++k) {
            GameObject& cell = scene.Create(names[k], &row);
            W::Stretch(cell, {spans[k].first, 0}, {spans[k].second, 1}, 16);
            // Without wrapping, a long name stays on one line instead of growing beyond the fixed
            // row height.
            W::Text(cell, "", HudStyle::kFontBody, aligns[k], k == 2 ? HudStyle::kCash : HudStyle::kText).SetWordWrap(false);
        }
        // The controller receives only the row object, not its labels, so keep the names and order
        // of the row's children in agreement with the controller's lookup.
        c.Rows.emplace_back(&row);
    }
    D::SetListHeight(list, rows * (height + gap));
}

}  // namespace

// Each call builds one dialog under ui and fills its own field of hud, so all of them must have
// run before the HUD shows a plate's dialog. None reads what another built.
void BuildPlateDialogs(Scene& scene, GameObject& ui, UIController& hud) {
    BuildOffice(scene, ui, hud);
    BuildStats(scene, ui, hud);
    BuildAchievements(scene, ui, hud);
    BuildHospital(scene, ui, hud);
    BuildLeaderboard(scene, ui, hud);
    BuildLevelsDialog<UpgradeDlgController>(scene, ui, hud, "UpgradesDlg", "Upgrades", &UIController::ShowUpgradesDlg,
                                            &UIController::UpgradesDlg);
    BuildLevelsDialog<EnhancementsDlgController>(scene, ui, hud, "EnhancementsDlg", "Enhancements",
                                                 &UIController::ShowEnhancementsDlg, &UIController::EnhancementsDlg);
    BuildMountains(scene, ui, hud);
}

}  // namespace ts
