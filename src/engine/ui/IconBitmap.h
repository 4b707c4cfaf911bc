#pragma once
// Draws an icon into a picture on the CPU, for textures in the world (a sign, an emblem on the ground):
// the very shapes the HUD draws with ImGui, filled triangle by triangle, so the world and the HUD share one
// set of icons and no GPU is needed.
#include <imgui.h>

#include "engine/render/Bitmap.h"
#include "engine/ui/UIIcons.h"

namespace ts {

class IconBitmap {
public:
    static constexpr int kMaxSide = 2048;

    // A side x side picture of what draw puts into the square {0,0}-{side,side}, over a see-through ground
    // of the given colour (its colour shows where filtering blends into the edges). A side outside
    // 1..kMaxSide or an empty drawer logs and gives an empty bitmap.
    static Bitmap Draw(const UISprite::Drawer& draw, int side, Color ground = {1, 1, 1, 0});
    // Fills the list's triangles into the picture, blended over what is there, colours interpolated
    // between the corners (ImGui's anti-aliased edges are thin triangles fading to nothing).
    static void Fill(const ImDrawList& list, Bitmap& into);
};

}  // namespace ts
