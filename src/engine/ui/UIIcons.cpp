/*
 * Keeps one shared table of named sprites, each drawn by a function or from a texture, and
 * supplies the built-in tick. Registering a name already in use replaces its entry, the built-in
 * included. A texture gets its GPU copy only when TextureId is asked for it, and the sprite
 * remembers which context that copy belongs to.
 */
#include "engine/ui/UIIcons.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlTexture.h"

namespace ts {

namespace {
struct Registry {
    std::unordered_map<std::string, UISprite> sprites;
    // Names already warned about, so ReportMissing logs each one once until Clear.
    std::unordered_set<std::string> reported;
    Registry() { AddBuiltIns(); }
    void AddBuiltIns() { sprites[UIIcons::kCheckMark] = UISprite{&UIIcons::DrawCheckMark, nullptr, 1.f}; }
};

Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

void UIIcons::Register(const std::string& name, UISprite::Drawer draw, float aspect) {
    if (!draw) {
        Log::Warn("icon '{}': no drawer given; not registered", name);
        return;
    }
    if (!(std::isfinite(aspect) && aspect > 0)) {
        Log::Warn("icon '{}': aspect {} is not usable; using 1", name, aspect);
        aspect = 1;
    }
    registry().sprites[name] = UISprite{std::move(draw), nullptr, aspect};
}

void UIIcons::RegisterTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        Log::Warn("sprite '{}': no usable texture given; not registered", name);
        return;
    }
    // Width over height: a 200 by 100 texture gives 2.
    float aspect = float(texture->width()) / float(texture->height());
    registry().sprites[name] = UISprite{nullptr, std::move(texture), aspect};
}

void UIIcons::Unregister(const std::string& name) { registry().sprites.erase(name); }

void UIIcons::Clear() {
    Registry& r = registry();
    r.sprites.clear();
    r.reported.clear();
    // The tick must be put back, since clearing the table removed it as well.
    r.AddBuiltIns();
}

// The pointer outlives other registrations, as the map does not move its elements, but not
// Unregister of this name or Clear.
const UISprite* UIIcons::Find(const std::string& name) {
    auto& sprites = registry().sprites;
    auto it = sprites.find(name);
    return it == sprites.end() ? nullptr : &it->second;
}

void UIIcons::ReportMissing(const std::string& name) {
    if (registry().reported.insert(name).second)
        Log::Warn("sprite '{}' is not registered; drawing a plain panel", name);
}

ImTextureID UIIcons::TextureId(const UISprite& sprite) {
    if (!sprite.texture || !GlContext::live()) return nullptr;
    // A GPU texture belongs to the context it was made in, so once that context is gone a new one
    // is created for the live context.
    if (!sprite.gpu || !GlContext::IsLive(sprite.gpuContext)) {
        sprite.gpu = std::make_shared<GlTexture>();
        sprite.gpuContext = GlContext::live();
    }
    sprite.gpu->Sync(*sprite.texture);
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(sprite.gpu->id()));
}

ImU32 UIIcons::ToU32(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

void UIIcons::DrawCheckMark(ImDrawList* list, const IconRect& r, Color c) {
    float side = std::min(r.width(), r.height());
    if (!(side > 0)) return;
    // A square tick centred in the rect, whatever the rect's shape.
    IconRect sq{{r.center().x - side * 0.5f, r.center().y - side * 0.5f},
                {r.center().x + side * 0.5f, r.center().y + side * 0.5f}};
    ImVec2 points[3] = {sq.At(0.16f, 0.52f), sq.At(0.40f, 0.76f), sq.At(0.84f, 0.26f)};
    // The stroke is 14% of the side but at least 1: a side of 20 gives 2.8, while a side of 5
    // would give 0.7 and is raised to 1.
    list->AddPolyline(points, 3, ToU32(c), ImDrawFlags_None, std::max(1.f, side * 0.14f));
}

}  // namespace ts
