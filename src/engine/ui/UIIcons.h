#pragma once
// Pictures for Image sprites by name. The game's content registers procedural icons (drawn with ImGui's
// draw-list calls into the rect they are given) or textures; the UI renderer looks them up when it draws
// an Image whose sprite names one. Main thread only, like the rest of the UI.
#include <imgui.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace ts {

class Texture;
class GlTexture;

// Where an icon goes, in ImGui's coordinates: points from the top-left of the screen, y down.
struct IconRect {
    ImVec2 min, max;
    float width() const { return max.x - min.x; }
    float height() const { return max.y - min.y; }
    ImVec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
    // A point given as fractions of the rect, 0,0 top-left and 1,1 bottom-right.
    ImVec2 At(float fx, float fy) const { return {min.x + width() * fx, min.y + height() * fy}; }
};

struct UISprite {
    using Drawer = std::function<void(ImDrawList*, const IconRect&, Color)>;
    Drawer draw;                       // set for procedural icons
    std::shared_ptr<Texture> texture;  // set for texture sprites
    float aspect = 1;                  // width / height, what preserveAspect keeps
    // The texture's copy on the GPU, made on first draw in the GL context of the time.
    mutable std::shared_ptr<GlTexture> gpu;
    mutable uint64_t gpuContext = 0;
};

class UIIcons {
public:
    // The name every toggle's on-mark uses when its image names no sprite of its own.
    static constexpr const char* kCheckMark = "checkmark";
    // Drawn on the focus ring's corner while the player plays with a pad, when the game registers it: the
    // button that presses what the ring is on.
    static constexpr const char* kFocusBadge = "focus_badge";

    // A drawer, or an aspect that is not a positive finite number, is refused with a warning.
    // Registering a name again replaces it.
    static void Register(const std::string& name, UISprite::Drawer draw, float aspect = 1.f);
    static void RegisterTexture(const std::string& name, std::shared_ptr<Texture> texture);
    static void Unregister(const std::string& name);
    // Forgets everything the game registered; the engine's own icons stay.
    static void Clear();

    // Null when nothing goes by that name.
    static const UISprite* Find(const std::string& name);
    // Logs once per name that a sprite is missing, so a typo is seen without flooding the log each frame.
    static void ReportMissing(const std::string& name);

    // The texture of a texture sprite as ImGui names it, uploaded when its picture changed; null for
    // procedural icons and when no GL context is current.
    static ImTextureID TextureId(const UISprite& sprite);

    // The engine's tick, for toggles.
    static void DrawCheckMark(ImDrawList* list, const IconRect& r, Color c);
    static ImU32 ToU32(Color c);
};

}  // namespace ts
