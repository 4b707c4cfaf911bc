// The dialogs of the town's plates and buildings. Until their contents are built each is a titled panel
// that opens and closes through the HUD, so the plates and the tutorial already work with them.
#include "content/HudIcons.h"
#include "content/HudParts.h"
#include "content/HudStyle.h"
#include "content/HudWidgets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"

namespace ts {

namespace {

using W = HudWidgets;
constexpr Vec2 kShellSize{880, 900};

// A row holds pointers to members of UIController, not to a particular HUD, so the table can be
// constant and the builder applies each row to the HUD it is given.
struct Shell {
    const char* name;
    const char* title;
    Weak<GameObject> UIController::*object;
    void (UIController::*show)(bool);
};

// The object and show of a row must belong to the same dialog. All rows share the same member
// types, so a mismatched pair still compiles and the close button would then hide a different
// dialog from the one it sits on.
const Shell kPlateDialogs[] = {
    {"HireExtraPeopleDlg", "Hire", &UIController::HireExtraPeopleDlg, &UIController::ShowHireExtraPeopleDlg},
    {"StatsDlg", "Statistics", &UIController::StatsDlg, &UIController::ShowStatsDlg},
    {"AchievementsDlg", "Achievements", &UIController::AchievementsDlg, &UIController::ShowAchievementsDlg},
    {"HospitalDlg", "Hospital", &UIController::HospitalDlg, &UIController::ShowHospitalDlg},
    {"LeaderboardDlg", "Leaderboard", &UIController::LeaderboardDlg, &UIController::ShowLeaderboardDlg},
    {"UpgradesDlg", "Upgrades", &UIController::UpgradesDlg, &UIController::ShowUpgradesDlg},
    {"EnhancementsDlg", "Enhancements", &UIController::EnhancementsDlg, &UIController::ShowEnhancementsDlg},
    {"MountainsDlg", "Mountains", &UIController::MountainsDlg, &UIController::ShowMountainsDlg},
};

Button& AdvertButton(Scene& scene, GameObject& panel, const std::string& name, const std::string& caption, float y) {
    // The anchor is the middle of the panel's top edge, so y is negative and runs down to the
    // button's centre. At -280 a 150-high button covers 205 to 355 below the top, and at -470 it
    // covers 395 to 545, leaving 40 between the two.
    return W::MakeButton(scene, panel, name, caption, HudIcons::kAdvert, {0.5f, 1}, {0, y}, {700, 150},
                         HudStyle::kAdvert, HudStyle::kAdvertEdge);
}

}  // namespace

void BuildDialogShells(Scene& scene, GameObject& ui, UIController& hud, Hud& out) {
    for (const Shell& s : kPlateDialogs) {
        // A local copy, so the closure holds the member pointer itself and needs nothing from the
        // row.
        auto show = s.show;
        DialogFrame d = W::MakeDialog(scene, ui, s.name, s.title, kShellSize,
                                      OnHud(hud, [show](UIController& h) { (h.*show)(false); }));
        (hud.*s.object).Reset(d.root);
    }

    DialogFrame skins = W::MakeDialog(scene, ui, "SkinsMenu", "Customise crew", kShellSize,
                                      OnHud(hud, [](UIController& h) { h.HideCustomiseCrowdMembersPressed(); }));
    // Closing goes through a press handler instead of a show method taking a bool, which is why
    // this dialog has no row in the table.
    hud.SkinsMenu.Reset(skins.root);

    DialogFrame shop = W::MakeDialog(scene, ui, "ShopDlg", "Shop", kShellSize, {});
    // Added after MakeDialog because the handler needs the root, which exists only once that call
    // returns. Both captures are weak and tested separately: the shop hides even if the HUD is
    // gone, and the HUD is told only after the root is inactive.
    shop.close->onClick.AddListener([root = Weak<GameObject>(shop.root), hud = Weak<UIController>(&hud)] {
        if (root) root->SetActive(false);
        if (hud) hud->HideShopPressed();
    });
    out.extraCrowdButton = &AdvertButton(scene, *shop.panel, "BuyExtraCrowd", "+1 crew member", -280);
    out.extraCrowdButton->onClick.AddListener(OnHud(hud, [](UIController& h) { h.BuyExtraCrowdPressed(); }));
    out.extraIncomeButton = &AdvertButton(scene, *shop.panel, "BuyExtraIncome", "+1 offline level", -470);
    out.extraIncomeButton->onClick.AddListener(OnHud(hud, [](UIController& h) { h.BuyExtraIncomePressed(); }));
    // The root is handed out, not the panel, so switching it takes the dimmed backdrop and the
    // contents together.
    out.shop = shop.root;
}

}  // namespace ts
