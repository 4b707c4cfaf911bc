/*
 * Projects the target's position through the main camera onto the canvas on each Update and moves
 * the element there. Hiding switches off the graphics and not the object, which lets Update go on
 * and show them again.
 */
#include "game/behaviours/TravelWorldToCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/behaviours/CanvasPositioningExtensions.h"

namespace ts {

void TravelWorldToCanvas::Update() {
    GameObject* target = Target.Get();
    ts::Canvas* canvas = Canvas.Get();
    Camera* camera = Camera::main();
    // With one of the three missing, the element keeps its last place and its last hidden state.
    if (!target || !canvas || !camera) return;
    Vec3 world = target->transform().position();
    bool inFront = CanvasPositioningExtensions::InFrontOf(*camera, world);
    Hide(!inFront);
    if (!inFront) return;
    Vec3 p = CanvasPositioningExtensions::WorldToCanvasPosition(*canvas, world, camera);
    if (auto* rect = gameObject().Get<RectTransform>()) rect->SetAnchoredPosition({p.x, p.y});
}

void TravelWorldToCanvas::Hide(bool hide) {
    // Hiding twice would clear the list and find the graphics already disabled, so nothing would
    // come back.
    if (hide == hidden_) return;
    hidden_ = hide;
    if (hide) {
        std::vector<Graphic*> graphics;
        gameObject().GetAllInChildren<Graphic>(graphics);
        hiddenGraphics_.clear();
        for (Graphic* g : graphics)
            if (g->enabled()) {
                g->SetEnabled(false);
                // Held weakly, so a graphic destroyed while hidden is skipped when the others
                // return.
                hiddenGraphics_.emplace_back(g);
            }
        return;
    }
    // Only what was hidden here comes back: a graphic switched off by someone else stays off.
    for (auto& g : hiddenGraphics_)
        if (Graphic* graphic = g.Get()) graphic->SetEnabled(true);
    hiddenGraphics_.clear();
}

}  // namespace ts
