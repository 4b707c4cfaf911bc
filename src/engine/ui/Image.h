#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageStyle.h"
#include "engine/ui/Rect.h"

namespace ts {

// A tinted picture (or a plain colour when it has no sprite) filling its rect, optionally only partly
// filled, as progress bars and cooldown rings are.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;
    static constexpr int kOriginBottom = 0, kOriginTop = 1;

    // The name the renderer resolves to a picture; empty draws the plain colour.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string s) { sprite_ = std::move(s); }
    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; not-a-number reads as 0.
    void SetFillAmount(float amount);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    const ImageStyle& style() const { return style_; }
    // Negative or non-finite lengths are refused field by field with a warning (that field becomes 0).
    void SetStyle(const ImageStyle& style);

    // The part of `rect` a horizontal or vertical fill covers (all of it otherwise).
    Rect FilledRect(Rect rect) const;
    // The largest rect of the given width/height ratio centred in `rect`; `rect` itself when preserveAspect
    // is off or the ratio is unusable.
    Rect AspectFitted(Rect rect, float spriteAspect) const;

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    ImageStyle style_;
};

}  // namespace ts
