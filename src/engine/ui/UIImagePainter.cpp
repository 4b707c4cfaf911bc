/*
 * Finds an image's sprite, fits and maps its rect to points once, then paints the same body up to
 * twice: shifted for the shadow, and in place for the fill. Draw gathers the shared geometry in a
 * Look, DrawBody decides how the fill amount cuts it, and DrawRadial and DrawWhole emit the
 * shapes. A named sprite that cannot be found is reported and falls back to the flat rounded
 * panel, so the image still shows. The outline goes last and ignores the fill amount.
 */
#include "engine/ui/UIImagePainter.h"

#include <numbers>

#include "engine/ui/Image.h"
#include "engine/ui/UIContrast.h"
#include "engine/ui/UIDrawItem.h"
#include "engine/ui/UIIcons.h"
#include "engine/ui/UIShapes.h"

namespace ts {

namespace {
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Fill origins in screen angles (y down, so growing angles turn clockwise): bottom, right, top, left.
float RadialStart(int origin) {
    constexpr float starts[4] = {kPi * 0.5f, 0.f, -kPi * 0.5f, kPi};
    // An origin outside 0 to 3 counts as bottom, so a bad value cannot read past the table.
    return starts[origin >= 0 && origin < 4 ? origin : 0];
}

// An empty name is normal and gives a flat panel or a toggle's tick; only a name that was given
// and not found is reported.
const UISprite* SpriteFor(const UIDrawItem& item) {
    const std::string& name = item.image->sprite();
    if (name.empty()) return item.checkMark ? UIIcons::Find(UIIcons::kCheckMark) : nullptr;
    const UISprite* s = UIIcons::Find(name);
    if (!s) UIIcons::ReportMissing(name);
    return s;
}
}  // namespace

void UIImagePainter::Draw(ImDrawList* list, const UIDrawItem& item, const UIScreenMap& map, ImVec2 offset) {
    const Image& image = *item.image;
    const UISprite* sprite = SpriteFor(item);
    Rect fitted = sprite ? image.AspectFitted(item.rect, sprite->aspect) : item.rect;
    // The filled part is taken from the fitted rect, so a half-full picture is cut at its own
    // middle and not at that of the wider layout rect. The radius starts at 0 because fitting it
    // needs this rect in points.
    Look look{&image, sprite, map.ToPoints(fitted).Offset(offset), map.ToPoints(image.FilledRect(fitted)).Offset(offset), 0};
    if (look.rect.empty()) return;
    const ImageStyle& style = image.style();
    look.radius = UIShapes::FitRadius(look.rect.min, look.rect.max, map.Points(style.cornerRadius * item.scale));

    Color fill = item.color;
    // Only flat panels have their alpha adjusted; icons and textures keep the item's own.
    if (!sprite) fill.a = UIContrast::PanelAlpha(fill.a);
    float alpha = fill.a;
    if (style.shadowOffset.x != 0 || style.shadowOffset.y != 0) {
        Color shadow = style.shadowColor;
        shadow.a *= alpha;
        // The style's offset has y up and points have y down, hence the minus: an offset of (2,
        // -3) at scale 1 and one pixel per point shifts the shadow 2 right and 3 down.
        ImVec2 shift{map.Points(style.shadowOffset.x * item.scale), -map.Points(style.shadowOffset.y * item.scale)};
        if (shadow.a > 0) DrawBody(list, look, shadow, shift);
    }
    if (alpha > 0) DrawBody(list, look, fill, {0, 0});
    if (style.outlineWidth > 0) {
        Color outline = Multiply(UIContrast::PanelOutlineColor(style.outlineColor), item.tint);
        outline.a *= alpha;
        float w = UIContrast::PanelOutline(map.Points(style.outlineWidth * item.scale));
        // ImGui centres a stroke on its path. Moving the path in by half the width keeps the whole
        // line inside the rect, so a 4-point line runs 2 points in, and the radius shrinks by the
        // same 2 to stay concentric.
        float inset = w * 0.5f;
        UIPointRect r{{look.rect.min.x + inset, look.rect.min.y + inset}, {look.rect.max.x - inset, look.rect.max.y - inset}};
        if (outline.a > 0 && !r.empty())
            list->AddRect(r.min, r.max, UIIcons::ToU32(outline),
                          UIShapes::ImGuiRounding(r.min, r.max, look.radius - inset), ImDrawFlags_None, w);
    }
}

void UIImagePainter::DrawBody(ImDrawList* list, const Look& look, Color color, ImVec2 shift) {
    const Image& image = *look.image;
    UIPointRect whole = look.rect.Offset(shift);
    if (image.type() != Image::Type::Filled || image.fillAmount() >= 1.f) {
        DrawWhole(list, look, whole, color);
        return;
    }
    if (image.fillAmount() <= 0.f) return;
    if (image.fillMethod() == Image::FillMethod::Radial360) {
        DrawRadial(list, look, color, shift);
        return;
    }
    // Bars keep their shape: the whole panel is drawn, and only the filled part lets it through.
    UIPointRect clip = look.fill.Offset(shift);
    if (clip.empty()) return;
    // The last argument intersects this clip with the current one, so a mask already pushed for
    // the item stays in force.
    list->PushClipRect(clip.min, clip.max, true);
    DrawWhole(list, look, whole, color);
    list->PopClipRect();
}

void UIImagePainter::DrawRadial(ImDrawList* list, const Look& look, Color color, ImVec2 shift) {
    const Image& image = *look.image;
    UIPointRect r = look.rect.Offset(shift);
    float start = RadialStart(image.fillOrigin());
    // A quarter clockwise from the bottom starts at pi/2 and sweeps pi/2, ending at pi, the left
    // side.
    float sweep = 2.f * kPi * image.fillAmount() * (image.fillClockwise() ? 1.f : -1.f);
    if (!look.sprite) {
        UIShapes::Pie(list, r.min, r.max, look.radius, start, sweep, UIIcons::ToU32(color));
        return;
    }
    if (ImTextureID tex = UIIcons::TextureId(*look.sprite)) {
        // Radius 0 gives the square edges that the uncut texture has in DrawWhole.
        UIShapes::Pie(list, r.min, r.max, 0, start, sweep, UIIcons::ToU32(color), PieUv{tex, {0, 0}, {1, 1}});
        return;
    }
    // A drawn icon cannot be cut to a pie, so the part still to come is shaded over it, as cooldowns are.
    DrawWhole(list, look, r, color);
    // The remainder carries the same sign as the sweep and starts where it ends: at 0.25 clockwise
    // it is 1.5 pi, and the two together close one turn.
    float rest = 2.f * kPi * (image.fillClockwise() ? 1.f : -1.f) - sweep;
    UIShapes::Pie(list, r.min, r.max, look.radius, start + sweep, rest, UIIcons::ToU32({0, 0, 0, color.a * 0.55f}));
}

void UIImagePainter::DrawWhole(ImDrawList* list, const Look& look, const UIPointRect& r, Color color) {
    ImU32 packed = UIIcons::ToU32(color);
    if (!look.sprite) {
        list->AddRectFilled(r.min, r.max, packed, UIShapes::ImGuiRounding(r.min, r.max, look.radius));
    } else if (look.sprite->draw) {
        look.sprite->draw(list, IconRect{r.min, r.max}, color);
    } else if (ImTextureID tex = UIIcons::TextureId(*look.sprite)) {
        list->AddImage(tex, r.min, r.max, {0, 0}, {1, 1}, packed);
    } else {
        // A sprite with no drawer and no texture id to use at the moment is drawn as a flat panel.
        list->AddRectFilled(r.min, r.max, packed, UIShapes::ImGuiRounding(r.min, r.max, look.radius));
    }
}

}  // namespace ts
