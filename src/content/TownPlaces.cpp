/*
 * Holds the hub's constant tables, ten plates and five buildings. Builders can walk the tables as
 * a whole, while PlateRow and DoorRow use the enum value as an index, so the order of the rows
 * matters. A plate is tied to its building by the eEntrance value both rows carry. What a plate
 * does is a lambda without captures, stored as a plain function pointer, so it works only on the
 * arguments it is given.
 */
#include "content/TownPlaces.h"

#include "content/HudIcons.h"

#include "game/core/GameManager.h"
#include "game/ui/UIController.h"

namespace ts {

namespace {

using S = eTutorialStage;
using P = eUpgradePlate;
using E = eEntrance;
using I = HudIcons;

// One rim colour per room: plates that stand in the same interior share it.
constexpr Color kRimPlay = Color::FromRgb(0xF28C28);
constexpr Color kRimShop = Color::FromRgb(0x3E7CB1);
constexpr Color kRimOffice = Color::FromRgb(0x4E9F6E);
constexpr Color kRimCare = Color::FromRgb(0xD9534F);
constexpr Color kRimLook = Color::FromRgb(0x9B6BD6);

// Row n must hold the plate whose enum value is n, since PlateRow indexes directly. The size is
// fixed at 10, so a forgotten row still compiles and leaves a null label and open. The office
// plates stand 3 apart in x, which leaves 0.5 between plates 2.5 wide.
const std::array<TownPlate, 10> kPlates = {{
    {P::StartGame, E::Insurance, {2.5f, 0, 6}, "PLAY", I::kPlay, kRimPlay,
     [](GameManager& g, UIController&, bool) { g.StartGame(); }, false, S::PlayAGame},
    {P::HirePeople, E::Office, {-4.5f, 0, 6}, "HIRE", I::kHire, kRimOffice,
     [](GameManager&, UIController& h, bool s) { h.ShowHireExtraPeopleDlg(s); }, true, S::ViewOffice},
    {P::ShowStats, E::Office, {-1.5f, 0, 7}, "STATS", I::kStats, kRimOffice,
     [](GameManager&, UIController& h, bool s) { h.ShowStatsDlg(s); }, true, S::Max},
    {P::ShowAchievements, E::Office, {1.5f, 0, 7}, "ACHIEVEMENTS", I::kStar, kRimOffice,
     [](GameManager&, UIController& h, bool s) { h.ShowAchievementsDlg(s); }, true, S::Max},
    {P::Hospital, E::Hospital, {0, 0, 6}, "HOSPITAL", I::kHospital, kRimCare,
     [](GameManager&, UIController& h, bool s) { h.ShowHospitalDlg(s); }, true, S::ViewHospital},
    {P::Leaderboard, E::Office, {4.5f, 0, 6}, "LEADERBOARD", I::kTrophy, kRimOffice,
     [](GameManager&, UIController& h, bool s) { h.ShowLeaderboardDlg(s); }, true, S::Max},
    {P::Upgrades, E::Shop, {-2.5f, 0, 6}, "UPGRADES", I::kArrowUp, kRimShop,
     [](GameManager&, UIController& h, bool s) { h.ShowUpgradesDlg(s); }, true, S::ViewUpgrades},
    {P::Enhancements, E::Shop, {2.5f, 0, 6}, "ENHANCEMENTS", I::kBolt, kRimShop,
     [](GameManager&, UIController& h, bool s) { h.ShowEnhancementsDlg(s); }, true, S::Max},
    {P::ShowSkins, E::Barbers, {0, 0, 6}, "CUSTOMISE", I::kShirt, kRimLook,
     [](GameManager&, UIController& h, bool s) {
         // The dialogs take the flag to open and close, but this call takes none, so stepping off
         // must not trigger it a second time.
         if (s) h.CustomiseCrowdMembersPressed();
     },
     false, S::ViewCustomize},
    {P::ShowMountains, E::Insurance, {-2.5f, 0, 6}, "MOUNTAINS", I::kMountain, kRimPlay,
     [](GameManager&, UIController& h, bool s) { h.ShowMountainsDlg(s); }, true, S::ViewMountains},
}};

// Ordered by eEntrance value for DoorRow. The position is the middle of the building, so the front
// lies half the depth nearer the street: the shop at z 15 and 8 deep has its front at z 11.
const std::array<TownDoor, 5> kDoors = {{
    {E::Office, "building_office", "OFFICE", {-22, 0, 10}, {9, 5, 8}, Color::FromRgb(0xBFD9F2),
     Color::FromRgb(0x3E7CB1), S::GotoOffice},
    {E::Shop, "building_shop", "UPGRADES SHOP", {-11, 0, 15}, {9, 5, 8}, Color::FromRgb(0xF6D6A8),
     Color::FromRgb(0xD9534F), S::GotoUpgrades},
    {E::Insurance, "building_insurance", "PLAY", {0, 0, 18}, {10, 6, 8}, Color::FromRgb(0xF7F0C6),
     Color::FromRgb(0xD9534F), S::GotoPlay},
    {E::Barbers, "building_barbers", "CUSTOMIZE", {11, 0, 15}, {8, 4.5f, 7}, Color::FromRgb(0xD8C8F0),
     Color::FromRgb(0x4E9F6E), S::GotoCustomize},
    {E::Hospital, "building_hospital", "HOSPITAL", {22, 0, 10}, {9, 6, 8}, Color::FromRgb(0xF2B5A0),
     Color::FromRgb(0x3E7CB1), S::GotoHospital},
}};

}  // namespace

const std::array<TownPlate, 10>& TownPlates() { return kPlates; }
const std::array<TownDoor, 5>& TownDoors() { return kDoors; }
const TownPlate& PlateRow(eUpgradePlate value) {
    size_t i = static_cast<size_t>(value);
    // A caller can tell a fallback from a real match by comparing the row's own value with the one
    // it asked for.
    return kPlates[i < kPlates.size() ? i : 0];
}

const TownDoor& DoorRow(eEntrance value) {
    size_t i = static_cast<size_t>(value);
    return kDoors[i < kDoors.size() ? i : 0];
}

}  // namespace ts
