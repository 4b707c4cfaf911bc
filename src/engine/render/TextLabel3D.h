#pragma once
// Text that belongs to a point in the world (name tags, signs). The renderer does not draw glyphs; the UI
// layer asks for the visible labels projected to the screen and draws them on top.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ts {

class Camera;
class Scene;
class TextLabel3D;

struct ScreenLabel {
    std::string text;
    Vec2 position;        // pixels, origin bottom left, where the label's anchor lands
    float depth = 0;      // distance in front of the camera
    float pixelSize = 0;  // text height in pixels
    float maxWidth = 0;   // pixels the text may be wide at most (it is drawn smaller if need be); 0: any
    Color color;
    const TextLabel3D* label = nullptr;
};

class TextLabel3D : public Component {
public:
    std::string text;
    Color color{1, 1, 1, 1};
    Vec3 offset;               // world-space offset from the object's position
    float fontSize = 18.f;     // pixels, when worldHeight is 0
    float worldHeight = 0.f;   // if > 0 the text is this tall in world units and shrinks with distance
    float maxWorldWidth = 0.f; // if > 0 (with worldHeight) a longer text is drawn smaller to be no wider
    // If > 0 (with worldHeight) the text grows no taller than this share of the screen's shorter side, so a
    // label next to the camera stays a label rather than fill the picture.
    float maxScreenShare = 0.f;
    // If > 0 the label is not drawn nearer the camera than this (world units) and fades in over as much
    // again: a label passing the lens would otherwise flash across the screen.
    float nearFade = 0.f;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e) { enabled_ = e; }

    Vec3 anchor() const;
    // Labels in front of the camera, within its far plane and on screen (with a margin in pixels so
    // text half off the edge still shows), farthest first so nearer ones draw on top.
    static std::vector<ScreenLabel> CollectVisible(Scene& scene, const Camera& camera, float marginPx = 64.f);

private:
    bool enabled_ = true;
};

}  // namespace ts
