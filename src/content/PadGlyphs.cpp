/*
 * Draws the controller buttons as vector shapes in ImGui draw lists. RegisterAll hands UIIcons one
 * drawing function per key, and the icon system calls it with a list, a rectangle and a tint. Each
 * function sizes its shapes from that rectangle, layers them from the rim inwards and leaves the
 * letters to Word.
 */
#include "content/PadGlyphs.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>

#include "engine/ui/UIIcons.h"

namespace ts {

namespace {

constexpr Color kRim{0.06f, 0.07f, 0.11f, 0.92f};
constexpr Color kLetter{1.f, 1.f, 1.f, 1.f};
constexpr Color kGreen{0.16f, 0.66f, 0.30f, 1.f};
constexpr Color kRed{0.86f, 0.20f, 0.18f, 1.f};
constexpr Color kGrey{0.30f, 0.32f, 0.38f, 1.f};

// The tint scales alpha too, so a half-transparent tint fades rim, fill and letter together.
ImU32 C(Color base, Color tint) {
    return UIIcons::ToU32({base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a});
}

// The word centred on c in the UI's own font, its capitals height tall (about).
void Word(ImDrawList* l, ImVec2 c, float height, const char* text, ImU32 col) {
    // GetFont needs a live ImGui context, so without one the shapes are drawn and the letters are
    // left out.
    ImFont* font = ImGui::GetCurrentContext() ? ImGui::GetFont() : nullptr;
    if (!font || height < 1) return;
    // A capital fills about seven tenths of the font's line.
    const float px = height / 0.7f;
    ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, 0, text);
    l->AddText(font, px, {c.x - size.x * 0.5f, c.y - size.y * 0.5f}, col, text);
}

void FaceButton(ImDrawList* l, const IconRect& rect, Color tint, Color fill, const char* letter) {
    const float s = std::min(rect.width(), rect.height());
    const ImVec2 c = rect.center();
    // Painted back to front: for a side of 100 the rim disc has radius 50 and the fill 41, which
    // leaves 9 of dark edge showing.
    l->AddCircleFilled(c, s * 0.5f, C(kRim, tint), 40);
    l->AddCircleFilled(c, s * 0.41f, C(fill, tint), 40);
    l->AddCircle(c, s * 0.41f, C({1, 1, 1, 0.85f}, tint), 40, std::max(1.f, s * 0.04f));
    Word(l, c, s * 0.40f, letter, C(kLetter, tint));
}

void A(ImDrawList* l, const IconRect& r, Color tint) { FaceButton(l, r, tint, kGreen, "A"); }
void B(ImDrawList* l, const IconRect& r, Color tint) { FaceButton(l, r, tint, kRed, "B"); }

void Shoulder(ImDrawList* l, const IconRect& rect, Color tint) {
    // The largest pill of the fixed aspect that fits: a 170 by 200 rectangle gives h = min(200,
    // 100) = 100 and w = 170.
    const float h = std::min(rect.height(), rect.width() / PadGlyphs::kShoulderAspect);
    const float w = h * PadGlyphs::kShoulderAspect;
    const ImVec2 c = rect.center();
    const ImVec2 min{c.x - w * 0.5f, c.y - h * 0.5f}, max{c.x + w * 0.5f, c.y + h * 0.5f};
    const float rim = h * 0.09f;
    l->AddRectFilled(min, max, C(kRim, tint), h * 0.45f);
    const ImVec2 innerMin{min.x + rim, min.y + rim}, innerMax{max.x - rim, max.y - rim};
    l->AddRectFilled(innerMin, innerMax, C(kGrey, tint), h * 0.36f);
    l->AddRect(innerMin, innerMax, C({1, 1, 1, 0.85f}, tint), h * 0.36f, ImDrawFlags_None, std::max(1.f, h * 0.04f));
    Word(l, c, h * 0.42f, "RB", C(kLetter, tint));
}

}  // namespace

void PadGlyphs::RegisterAll() {
    UIIcons::Register(kA, &A);
    UIIcons::Register(kB, &B);
    UIIcons::Register(kShoulder, &Shoulder, kShoulderAspect);
    UIIcons::Register(UIIcons::kFocusBadge, &A);
}

}  // namespace ts
