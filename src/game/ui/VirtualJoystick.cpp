/*
 * Turns a finger drag into the positions of a stick's base and knob. Place finds the two rects,
 * scales them for the screen's orientation, and has PutPivotAt convert screen pixels into anchored
 * positions. KnobOffset limits how far the knob strays from the start point.
 */
#include "game/ui/VirtualJoystick.h"

#include <cmath>

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace ts {

Vec2 VirtualJoystick::KnobOffset(Vec2 start, Vec2 current) {
    Vec2 d{current.x - start.x, current.y - start.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    if (!(len > 0.00001f)) return {0, 0};  // no drag, or a position that is not a number
    // Direction is kept and only the length is cut. A drag of (90, 120) is 150 long, so with a
    // reach of 75 the result is (45, 60).
    float reach = std::min(len, kReach);
    return {d.x / len * reach, d.y / len * reach};
}

void VirtualJoystick::PutPivotAt(RectTransform& rt, Vec2 screen) {
    RectSpace parent = RectTransform::ParentSpaceOf(rt.gameObject());
    // A parent scaled to zero has no inverse, so the element stays where it was.
    if (parent.scale.x == 0 || parent.scale.y == 0) return;
    Vec2 local{(screen.x - parent.origin.x) / parent.scale.x, (screen.y - parent.origin.y) / parent.scale.y};
    const Rect& p = parent.rect;
    Vec2 lo{p.x + p.width * rt.anchorMin().x, p.y + p.height * rt.anchorMin().y};
    Vec2 hi{p.x + p.width * rt.anchorMax().x, p.y + p.height * rt.anchorMax().y};
    // An anchored position counts from this point: the pivot's fraction of the way between the
    // anchors. If both anchors are at 0.5, it is the parent's centre, whatever the pivot.
    Vec2 anchorAt{Lerp(lo.x, hi.x, rt.pivot().x), Lerp(lo.y, hi.y, rt.pivot().y)};
    rt.SetAnchoredPosition({local.x - anchorAt.x, local.y - anchorAt.y});
}

void VirtualJoystick::Place(GameObject* base, GameObject* knob, Vec2 start, Vec2 current) {
    if (!baseRect_ && base) baseRect_.Reset(base->Get<RectTransform>());
    if (!knobRect_ && knob) knobRect_.Reset(knob->Get<RectTransform>());
    float s = Platform::screenHeight() > Platform::screenWidth() ? kPortraitScale : 1.f;
    // The base first: the knob is placed in screen pixels, through whatever its parents now are.
    if (RectTransform* rt = baseRect_.Get()) {
        rt->transform().SetLocalScale({s, s, s});
        PutPivotAt(*rt, start);
    }
    if (RectTransform* rt = knobRect_.Get()) {
        // A knob inside the base already takes the base's scale.
        bool inBase = base && rt->transform().parent() == &base->transform();
        float own = inBase ? 1.f : s;
        rt->transform().SetLocalScale({own, own, own});
        Vec2 offset = KnobOffset(start, current);
        PutPivotAt(*rt, {start.x + offset.x, start.y + offset.y});
    }
}

}  // namespace ts
