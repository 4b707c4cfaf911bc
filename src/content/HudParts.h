#pragma once
// The parts BuildHud puts together, one builder per part of the screen.
#include <functional>

#include "content/HudBuilder.h"
#include "engine/core/Weak.h"
#include "game/ui/UIController.h"

namespace ts {

// A button's action on the HUD, safe to run after the HUD is gone.
template <typename F>
std::function<void()> OnHud(UIController& hud, F action) {
    return [hud = Weak<UIController>(&hud), action] {
        if (UIController* ui = hud.Get()) action(*ui);
    };
}

void BuildSettingsDialog(Scene& scene, GameObject& ui, UIController& hud, Hud& out);
void BuildOfflineDialog(Scene& scene, GameObject& ui, UIController& hud, Hud& out);
void BuildPopUps(Scene& scene, GameObject& ui, UIController& hud);
void BuildOverlayAndMessage(Scene& scene, GameObject& ui, UIController& hud);
void BuildPlateDialogs(Scene& scene, GameObject& ui, UIController& hud);
void BuildShop(Scene& scene, GameObject& ui, UIController& hud, Hud& out);
void BuildSkinsMenu(Scene& scene, GameObject& ui, UIController& hud);
GameObject& BuildTownMenu(Scene& scene, GameObject& ui, UIController& hud);
void BuildReplayScreen(Scene& scene, GameObject& ui, UIController& hud, Hud& out);

}  // namespace ts
