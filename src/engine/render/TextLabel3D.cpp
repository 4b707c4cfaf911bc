/*
 * Projects the scene's text labels to the screen, dropping those that are out of view or faded
 * out, and returns them sorted for drawing. Each result keeps a pointer to its component, so it
 * must not outlive the label.
 */
#include "engine/render/TextLabel3D.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/SceneWalk.h"

namespace ts {

Vec3 TextLabel3D::anchor() const { return transform().position() + offset; }

std::vector<ScreenLabel> TextLabel3D::CollectVisible(Scene& scene, const Camera& camera, float marginPx) {
    std::vector<ScreenLabel> out;
    float w = static_cast<float>(camera.pixelWidth()), h = static_cast<float>(camera.pixelHeight());
    // Pixels covered by one world unit at depth 1: with a height of 1000 and a 90 degree field of
    // view that is 500, and 250 at depth 2.
    float pixelsPerUnitAtOne = h / (2.f * std::tan(Clamp(camera.fieldOfView, 1e-2f, 179.f) * kDeg2Rad * 0.5f));
    ForEachActive(scene, [&](GameObject& g) {
        for (TextLabel3D* l : g.GetAll<TextLabel3D>()) {
            if (!l->enabled() || l->text.empty()) continue;
            Vec3 s = camera.WorldToScreenPoint(l->anchor());
            // Written as a negation so that a NaN depth is rejected too.
            if (!(s.z > camera.nearClipPlane) || s.z > camera.farClipPlane) continue;
            if (s.x < -marginPx || s.y < -marginPx || s.x > w + marginPx || s.y > h + marginPx) continue;
            // With nearFade 2 the label is invisible at depth 2, half opaque at 3 and full from 4
            // on.
            float seen = l->nearFade > 0 ? Clamp((s.z - l->nearFade) / l->nearFade, 0.f, 1.f) : 1.f;
            if (!(seen > 0)) continue;
            bool inWorld = l->worldHeight > 0;
            float size = inWorld ? l->worldHeight * pixelsPerUnitAtOne / s.z : l->fontSize;
            float widest = inWorld && l->maxWorldWidth > 0 ? l->maxWorldWidth * pixelsPerUnitAtOne / s.z : 0.f;
            float tallest = inWorld && l->maxScreenShare > 0 ? l->maxScreenShare * std::min(w, h) : 0.f;
            if (tallest > 0 && size > tallest) {
                // The room it may take shrinks with it, so a long name keeps its proportions.
                widest *= tallest / size;
                size = tallest;
            }
            Color color = l->color;
            color.a *= seen;
            out.push_back({l->text, {s.x, s.y}, s.z, size, widest, color, l});
        }
    });
    // Stable, so labels at equal depth keep hierarchy order from frame to frame.
    std::stable_sort(out.begin(), out.end(), [](const ScreenLabel& a, const ScreenLabel& b) { return a.depth > b.depth; });
    return out;
}

}  // namespace ts
