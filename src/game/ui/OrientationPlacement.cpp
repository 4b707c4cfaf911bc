/*
 * Moves the element only when the screen changes shape, a square screen counting as portrait.
 */
#include "game/ui/OrientationPlacement.h"

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ts {

void OrientationPlacement::Apply() {
    int landscape = Platform::screenWidth() > Platform::screenHeight() ? 1 : 0;
    auto* rt = gameObject().Get<RectTransform>();
    // Without a RectTransform the shape is not recorded, so a later Apply tries again.
    if (!rt || landscape == landscape_) return;
    Vec2 anchor = landscape ? LandscapeAnchor : PortraitAnchor;
    rt->SetAnchors(anchor, anchor);
    rt->SetAnchoredPosition(landscape ? LandscapePosition : PortraitPosition);
    landscape_ = landscape;
}

}  // namespace ts
