/*
 * Compares the player's offset from this object with the area for the current screen shape, on
 * every fixed step, and switches the subject on or off when the offset crosses an edge. The
 * subject's own active flag is the remembered state, so the callbacks run on a change and not on
 * every step.
 */
#include "game/town/VisibilityController.h"

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace ts {

void VisibilityController::FixedUpdate() {
    GameObject* subject = Subject.Get();
    if (!subject) {
        Log::Warn("> {} is missing subject", gameObject().name());
        return;
    }
    GameObject* player = Player.Get();
    if (!player) return;
    Vec3 d = player->transform().position() - transform().position();
    const VisibleAreaData& a =
        Platform::screenWidth() > Platform::screenHeight() ? VisibleAreaLandscape : VisibleAreaLPortrait;
    // Edges count as inside: by default in landscape, z 3 shows the subject and z 3.1 hides it.
    bool inside = a.xStart - BoundSize.x <= d.x && d.x <= a.xEnd + BoundSize.x && a.zStart - BoundSize.z <= d.z &&
                  d.z <= a.zEnd + BoundSize.z;
    if (inside && !subject->activeSelf()) {
        onTime_ = static_cast<float>(Time::time);
        subject->SetActive(true);
        if (onShow_) onShow_(offTime_, onTime_);
    } else if (!inside && subject->activeSelf()) {
        offTime_ = static_cast<float>(Time::time);
        subject->SetActive(false);
        if (onHide_) onHide_();
    }
}

}  // namespace ts
