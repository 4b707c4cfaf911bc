/*
 * Fills the building dialogs and turns their button presses into purchases. Each UpdateUI reads
 * the balance from the current game and asks Purchases about costs, caps or affordability; with no
 * current game it leaves the widgets as they are. The press handlers leave the buying to
 * Purchases, and the advert ones pass a callback that sends a second analytics event once the
 * purchase is granted. The enhancements dialog runs the upgrades dialog's code and changes its
 * behaviour through the virtual Type, Title, Level and EventName.
 */
#include "game/ui/BuildingDialogs.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/CurrentGame.h"
#include "game/core/GameManager.h"
#include "game/core/Idle.h"
#include "game/core/TutorialManager.h"
#include "game/core/Utils.h"
#include "game/mountain/MountainData.h"
#include "game/ui/Analytics.h"

namespace ts {

namespace {
std::string Money(double v) { return Utils::NumberToString(v, false); }

// "{0}" in a text replaced by a value, as the dialogs' format strings are written.
std::string Format(std::string text, const std::string& value) {
    // Replaces the first marker; a text without one comes back unchanged.
    if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

// The general number format: as few digits as the value needs.
std::string General(float v) {
    // Seven significant digits, without trailing zeros: 100 gives "100", 87.5 gives "87.5".
    std::string s = fmt::format("{:.7g}", v);
    return s;
}
}  // namespace

// ---- Shared ----

void BuildingDlgController::ShowCash(const GameManager& gm) const { SetText(Cash, "$" + Money(gm.Coins())); }

// The tutorial stage is completed before the move to town is requested. A dialog that keeps the
// base TownPlate, such as the office's, reports no stage. The dialog closes even when there is no
// current game.
void BuildingDlgController::GotoTownPressed() {
    eUpgradePlate plate{};
    if (TownPlate(plate)) TutorialManager::CompleteStage(plate);
    if (GameManager* gm = CurrentGame()) gm->GotoInterior(static_cast<int>(eEntrance::Exit));
    gameObject().SetActive(false);
}

// ---- Upgrades and enhancements ----

const std::array<const char*, 6> UpgradeDlgController::CashRewardTitles{
    "Cuts Level ", "Bruises Level ", "Torn Ligaments Level ", "Broken Bones Level ", "Concussions Level ",
    "Brain Damage Level "};

// The order must match EnhacementLevels, since one index picks both the title and the level. Each
// title ends in a blank because UpdateUI appends the number directly.
const std::array<const char*, 6> EnhancementsDlgController::EnhancementTitles{
    "Thin Skin Level ", "Easy Bruised Level ", "Ligamentitis Level ", "Brittle Bones Level ", "Migraine Level ",
    "Brain Freeze Level "};

// The index is not checked here; it has to be one of the six rows.
int UpgradeDlgController::Level(int which) const { return GameManager::Progress().RewardLevels[static_cast<size_t>(which)]; }
int EnhancementsDlgController::Level(int which) const {
    return GameManager::Progress().EnhacementLevels[static_cast<size_t>(which)];
}

// Type, Title and Level are virtual, so this one loop serves both dialogs. With level 3 in the
// first entry, the upgrades dialog shows "Cuts Level 3" and the enhancements dialog "Thin Skin
// Level 3".
void UpgradeDlgController::UpdateUI() {
    GameManager* gm = CurrentGame();
    if (!gm) return;
    ShowCash(*gm);
    for (int i = 0; i < static_cast<int>(UpgradeItems.size()); ++i) {
        PurchaseItem item{Type(), i};
        double cost = Purchases::Cost(*gm, item);
        UpgradeItems[static_cast<size_t>(i)].Show(Title(i) + std::to_string(Level(i)), "Buy for $" + Money(cost),
                                                  Purchases::CanAfford(*gm, item), true);
    }
}

// The event goes out before the purchase is tried, so it counts presses, including those that buy
// nothing. Row 0 sends "BuyUpgrade0" or "BuyEnhancement0", depending on the dialog.
void UpgradeDlgController::BuyUpgradePressed(int which) {
    Analytics::Send(std::string("Buy") + EventName() + std::to_string(which));
    Purchases::Buy({Type(), which}, false);
}

void UpgradeDlgController::AdBuyUpgradePressed(int which) {
    Analytics::Send(std::string("AdBuy") + EventName() + std::to_string(which));
    // The name is built now and captured by value, so the callback needs neither this dialog nor
    // its virtual methods when the advert's result arrives.
    std::string bought = std::string("AdBought") + EventName() + std::to_string(which);
    Purchases::BuyWithAdvert({Type(), which}, [bought](bool granted) {
        if (granted) Analytics::Send(bought);
    });
}

// ---- Hospital ----

double HospitalDlgController::GetRepairCost() {
    GameManager* gm = CurrentGame();
    return gm ? Purchases::Cost(*gm, {ePurchaseType::Repair}) : 0;
}

double HospitalDlgController::GetBoosterCost() {
    GameManager* gm = CurrentGame();
    return gm ? Purchases::Cost(*gm, {ePurchaseType::Booster}) : 0;
}

void HospitalDlgController::UpdateUI() {
    GameManager* gm = CurrentGame();
    if (!gm) return;
    ShowCash(*gm);
    SetText(HealthStatus, Format("Team health rating is {0}%", General(Purchases::HealthRating())));
    SetText(BoosterStatus, Format("You have damage protection x {0}", std::to_string(GameManager::Progress().BoosterShots)));
    // The repair cap stands for a team at full strength. The cash button needs both an injury and
    // enough money; the advert button needs just the injury.
    bool hurt = !Purchases::AtCap(*gm, {ePurchaseType::Repair});
    SetText(RwpairCost, hurt ? "Heal your team for $" + Money(GetRepairCost()) : "Your team is at full strength");
    SetOn(RepairButton, hurt && Purchases::CanAfford(*gm, {ePurchaseType::Repair}));
    SetOn(AdRepairButton, hurt);
    // The same rule for boosters: at the cap both buttons go off and the price gives way to a
    // message.
    bool room = !Purchases::AtCap(*gm, {ePurchaseType::Booster});
    SetText(BooosterCost,
            room ? "Team damage protection for $" + Money(GetBoosterCost()) : "You have maximum damage protection");
    SetOn(BoosterButton, room && Purchases::CanAfford(*gm, {ePurchaseType::Booster}));
    SetOn(AdBoosterButton, room);
}

void HospitalDlgController::RepairTeamPressed() { Purchases::Buy({ePurchaseType::Repair}, false); }

// Two events tell the outcomes apart: "AdRepairTeam" counts presses and "AdRepairTeam2" counts
// repairs granted.
void HospitalDlgController::AdRepairTeamPressed() {
    Analytics::Send("AdRepairTeam");
    Purchases::BuyWithAdvert({ePurchaseType::Repair}, [](bool granted) {
        if (granted) Analytics::Send("AdRepairTeam2");
    });
}

void HospitalDlgController::BoosterPressed() {
    GameManager* gm = CurrentGame();
    // The cap is tested before the first event, so a press at maximum protection is not recorded.
    // After that, "BoughtBooster" counts attempts and "BoughtBooster2" purchases that went
    // through.
    if (!gm || Purchases::AtCap(*gm, {ePurchaseType::Booster})) return;
    Analytics::Send("BoughtBooster");
    if (Purchases::Buy({ePurchaseType::Booster}, false)) Analytics::Send("BoughtBooster2");
}

void HospitalDlgController::AdBoosterPressed() {
    GameManager* gm = CurrentGame();
    // Stops before the advert is requested, so the player does not watch one for a booster that
    // has no room.
    if (!gm || Purchases::AtCap(*gm, {ePurchaseType::Booster})) return;
    Analytics::Send("AdBoughtBooster");
    Purchases::BuyWithAdvert({ePurchaseType::Booster}, [](bool granted) {
        if (granted) Analytics::Send("AdBoughtBooster2");
    });
}

// ---- Office ----

void OfficeDlgController::UpdateUI() {
    GameManager* gm = CurrentGame();
    if (!gm) return;
    ShowCash(*gm);
    SetText(CrowdCount, Format("You have {0} crowd members", std::to_string(gm->StartBods())));
    // The cap is read once and decides the text and both hiring buttons, so they cannot disagree.
    bool full = Purchases::AtCap(*gm, {ePurchaseType::Crowd});
    double hire = Purchases::Cost(*gm, {ePurchaseType::Crowd});
    SetText(HireCost, full ? "Maximum crowd members reached" : "Hire another member for $" + Money(hire));
    // A balance equal to the price is enough. At a price of 500, 500 coins enable this button and
    // 499 enable the advert one instead; below the cap exactly one of the two is on.
    SetOn(HireButton, !full && hire <= gm->Coins());
    SetText(OfflineCash, "You generate " + Money(Idle::GetOfflineReward(gm->Income())) + " cash per hour offline");
    double offline = Purchases::Cost(*gm, {ePurchaseType::Offline});
    SetText(OfflineCost, "Increase offline cash for $" + Money(offline));
    // Offline cash has no cap test here, so one of its two buttons is on at any balance.
    SetOn(BuyOfflineButton, offline <= gm->Coins());
    // The adverts are offered only for what the cash cannot buy.
    SetOn(AdHireButton, !full && gm->Coins() < hire);
    SetOn(AdBuyOfflineButton, gm->Coins() < offline);
}

void OfficeDlgController::HirePersonPressed() {
    Analytics::Send("BuyCrowd");
    Purchases::Buy({ePurchaseType::Crowd}, false);
}

void OfficeDlgController::AdHirePersonPressed() {
    Analytics::Send("AdHirePerson");
    Purchases::BuyWithAdvert({ePurchaseType::Crowd}, [](bool granted) {
        if (granted) Analytics::Send("AdHirePerson2");
    });
}

void OfficeDlgController::IncreaseOfflineCashPressed() {
    Analytics::Send("BuyOffline");
    Purchases::Buy({ePurchaseType::Offline}, false);
}

void OfficeDlgController::AdIncreaseOfflineCashPressed() {
    Analytics::Send("AdIncreaseOfflineCash");
    Purchases::BuyWithAdvert({ePurchaseType::Offline}, [](bool granted) {
        if (granted) Analytics::Send("AdIncreaseOfflineCash2");
    });
}

// ---- Mountains ----

std::string MountainDlgController::StateText(int i) {
    // Without a current game a mountain is shown as locked, with its price.
    GameManager* gm = CurrentGame();
    if (!gm || !gm->IsMountainUnlocked(i)) return "Buy for $" + Money(Idle::GetMountainCost(i));
    return i == GameManager::Progress().CurrentMountain ? "Current" : "Select";
}

void MountainDlgController::UpdateUI() {
    GameManager* gm = CurrentGame();
    if (!gm) return;
    ShowCash(*gm);
    const auto& names = MountainData::MountainNames();
    // Bounded by the rows given and by the number of mountains, because the same index reads the
    // names.
    for (int i = 0; i < static_cast<int>(MountainButtons.size()) && i < MountainData::kCount; ++i) {
        bool locked = !gm->IsMountainUnlocked(i);
        // A locked mountain can be pressed when it is affordable, an unlocked one unless it is
        // already the current one.
        bool pressable = locked ? Purchases::CanAfford(*gm, {ePurchaseType::Mountain, i}) : i != GameManager::Progress().CurrentMountain;
        MountainButtons[static_cast<size_t>(i)].Show(names[static_cast<size_t>(i)], StateText(i), pressable, false);
    }
}

void MountainDlgController::BuyMountainPressed(int which) {
    // Sent before the checks, so it records the press even when nothing follows.
    Analytics::Send("BuyMountain" + std::to_string(which));
    GameManager* gm = CurrentGame();
    // The index is validated before it is used to ask about the lock.
    if (!gm || !MountainData::IsValidIndex(which)) return;
    // Buying a mountain also chooses it; an unlocked one is chosen, and its tunnel built, as in the shop.
    if (!gm->IsMountainUnlocked(which))
        Purchases::Buy({ePurchaseType::Mountain, which}, false);
    else
        Purchases::ChooseMountain(which);
}

}  // namespace ts
