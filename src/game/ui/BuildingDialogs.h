#pragma once
// The dialogs inside the town's buildings that sell things: the office's hiring dialog, the upgrades and
// enhancements dialogs, the hospital and the mountains dialog. Every purchase goes through Purchases.
#include <array>
#include <vector>

#include "engine/core/Weak.h"
#include "game/core/eUpgradePlate.h"
#include "game/ui/DialogController.h"
#include "game/ui/ItemRow.h"
#include "game/ui/Purchases.h"

namespace ts {

class GameObject;
class GameManager;

// Shared by every building dialog: its cash line and the way back to town.
class BuildingDlgController : public DialogController {
public:
    Weak<Label> Cash;
    void GotoTownPressed();

protected:
    // The plate leaving reports to the tutorial, if any.
    virtual bool TownPlate(eUpgradePlate& plate) const { (void)plate; return false; }
    void ShowCash(const GameManager& gm) const;
};

// One row per injury kind, each one level of the kind's upgrade (or enhancement) for cash or an advert.
class UpgradeDlgController : public BuildingDlgController {
public:
    static const std::array<const char*, 6> CashRewardTitles;
    std::array<ItemRow, 6> UpgradeItems;

    void UpdateUI() override;
    void BuyUpgradePressed(int which);
    void AdBuyUpgradePressed(int which);

protected:
    virtual ePurchaseType Type() const { return ePurchaseType::Upgrade; }
    virtual const char* Title(int which) const { return CashRewardTitles[static_cast<size_t>(which)]; }
    virtual int Level(int which) const;
    virtual const char* EventName() const { return "Upgrade"; }
};

class EnhancementsDlgController : public UpgradeDlgController {
public:
    static const std::array<const char*, 6> EnhancementTitles;
    void BuyPressed(int which) { BuyUpgradePressed(which); }
    void AdBuyPressed(int which) { AdBuyUpgradePressed(which); }

protected:
    ePurchaseType Type() const override { return ePurchaseType::Enhancement; }
    const char* Title(int which) const override { return EnhancementTitles[static_cast<size_t>(which)]; }
    int Level(int which) const override;
    const char* EventName() const override { return "Enhancement"; }
    // The upgrades building's tutorial stage asks for the upgrades plate, whichever of its dialogs is left.
    bool TownPlate(eUpgradePlate& plate) const override { plate = eUpgradePlate::Upgrades; return true; }
};

class HospitalDlgController : public BuildingDlgController {
public:
    static constexpr int MaxBoosters = Purchases::kMaxBoosters;
    Weak<Label> HealthStatus, BoosterStatus, RwpairCost, BooosterCost;
    Weak<Button> RepairButton, AdRepairButton, BoosterButton, AdBoosterButton;

    static double GetRepairCost();
    static double GetBoosterCost();
    void UpdateUI() override;
    void RepairTeamPressed();
    void AdRepairTeamPressed();
    void BoosterPressed();
    void AdBoosterPressed();

protected:
    bool TownPlate(eUpgradePlate& plate) const override { plate = eUpgradePlate::Hospital; return true; }
};

class OfficeDlgController : public BuildingDlgController {
public:
    Weak<Label> CrowdCount, HireCost, OfflineCash, OfflineCost;
    Weak<Button> HireButton, BuyOfflineButton, AdHireButton, AdBuyOfflineButton;

    void UpdateUI() override;
    void HirePersonPressed();
    void AdHirePersonPressed();
    void IncreaseOfflineCashPressed();
    void AdIncreaseOfflineCashPressed();
};

// One row per mountain: its name, and its price, "Current" or "Select".
class MountainDlgController : public BuildingDlgController {
public:
    std::vector<ItemRow> MountainButtons;

    // The state line of mountain i: its price while locked.
    static std::string StateText(int i);
    void UpdateUI() override;
    void BuyMountainPressed(int which);

protected:
    bool TownPlate(eUpgradePlate& plate) const override { plate = eUpgradePlate::ShowMountains; return true; }
};

}  // namespace ts
