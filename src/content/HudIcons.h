#pragma once
// The HUD's pictures, drawn with vector shapes so they stay sharp at every screen size. Each is registered
// with UIIcons under the sprite name the builders use; the image's colour tints the whole icon.
namespace ts {

class HudIcons {
public:
    static constexpr const char* kCash = "icon_cash";
    static constexpr const char* kGem = "icon_gem";
    static constexpr const char* kSettings = "icon_settings";
    static constexpr const char* kSoundOn = "icon_sound_on";
    static constexpr const char* kSoundOff = "icon_sound_off";
    static constexpr const char* kBlood = "icon_blood";
    static constexpr const char* kCut = "icon_cut";
    static constexpr const char* kBruise = "icon_bruise";
    static constexpr const char* kTornLigament = "icon_torn_ligament";
    static constexpr const char* kBrokenBone = "icon_broken_bone";
    static constexpr const char* kConcussion = "icon_concussion";
    static constexpr const char* kBrainDamage = "icon_brain_damage";
    static constexpr const char* kSwitch = "icon_switch";
    static constexpr const char* kPlay = "icon_play";
    static constexpr const char* kClose = "icon_close";
    static constexpr const char* kTap = "icon_tap";
    static constexpr const char* kAdvert = "icon_advert";
    static constexpr const char* kStar = "icon_star";
    static constexpr const char* kArrowDown = "icon_arrow_down";
    static constexpr const char* kArrowUp = "icon_arrow_up";
    static constexpr const char* kHire = "icon_hire";
    static constexpr const char* kStats = "icon_stats";
    static constexpr const char* kHospital = "icon_hospital";
    static constexpr const char* kTrophy = "icon_trophy";
    static constexpr const char* kBolt = "icon_bolt";
    static constexpr const char* kShirt = "icon_shirt";
    static constexpr const char* kMountain = "icon_mountain";
    static constexpr const char* kJoystickBase = "joystick_base";
    static constexpr const char* kJoystickKnob = "joystick_knob";

    // Registers (or re-registers) every icon above.
    static void RegisterAll();
};

}  // namespace ts
