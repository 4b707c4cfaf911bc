#include "engine/ui/IconBitmap.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace ts {

namespace {

struct Corner {
    float x, y;
    float c[4];  // straight-alpha RGBA, 0..1
};

Corner CornerOf(const ImDrawVert& v) {
    ImVec4 f = ImGui::ColorConvertU32ToFloat4(v.col);
    return {v.pos.x, v.pos.y, {f.x, f.y, f.z, f.w}};
}

void Blend(Bitmap& into, int x, int y, const float src[4]) {
    if (src[3] <= 0) return;
    uint8_t* p = &into.rgba[(static_cast<size_t>(y) * into.width + x) * 4];
    float da = p[3] / 255.f, sa = std::min(src[3], 1.f);
    float oa = sa + da * (1 - sa);
    for (int k = 0; k < 3; ++k) {
        float d = p[k] / 255.f;
        float o = oa > 0 ? (src[k] * sa + d * da * (1 - sa)) / oa : src[k];
        p[k] = static_cast<uint8_t>(std::lround(std::clamp(o, 0.f, 1.f) * 255));
    }
    p[3] = static_cast<uint8_t>(std::lround(std::clamp(oa, 0.f, 1.f) * 255));
}

// Twice the signed area of p against the edge from a to b.
float Edge(const Corner& a, const Corner& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

// A pixel centre exactly on an edge shared by two triangles belongs to one of them only: the two walk the
// edge in opposite directions, and this holds for exactly one of the two.
bool Owns(const Corner& a, const Corner& b) { return b.y > a.y || (b.y == a.y && b.x < a.x); }

bool Inside(float e, const Corner& a, const Corner& b) { return e > 0 || (e == 0 && Owns(a, b)); }

void FillTriangle(const Corner& a, const Corner& in1, const Corner& in2, Bitmap& into) {
    float area = Edge(a, in1, in2.x, in2.y);
    if (!(std::fabs(area) > 1e-8f)) return;
    // Wound one way round, so the edge functions are positive inside.
    const Corner& b = area > 0 ? in1 : in2;
    const Corner& c = area > 0 ? in2 : in1;
    area = std::fabs(area);
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(into.width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(into.height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float ea = Edge(b, c, px, py), eb = Edge(c, a, px, py), ec = Edge(a, b, px, py);
            if (!Inside(ea, b, c) || !Inside(eb, c, a) || !Inside(ec, a, b)) continue;
            float col[4];
            for (int k = 0; k < 4; ++k) col[k] = (ea * a.c[k] + eb * b.c[k] + ec * c.c[k]) / area;
            Blend(into, x, y, col);
        }
}

}  // namespace

void IconBitmap::Fill(const ImDrawList& list, Bitmap& into) {
    if (into.empty()) return;
    const auto& idx = list.IdxBuffer;
    const auto& vtx = list.VtxBuffer;
    for (int i = 0; i + 2 < idx.Size; i += 3) {
        if (idx[i] >= vtx.Size || idx[i + 1] >= vtx.Size || idx[i + 2] >= vtx.Size) continue;
        FillTriangle(CornerOf(vtx[idx[i]]), CornerOf(vtx[idx[i + 1]]), CornerOf(vtx[idx[i + 2]]), into);
    }
}

Bitmap IconBitmap::Draw(const UISprite::Drawer& draw, int side, Color ground) {
    if (!draw || side < 1 || side > kMaxSide) {
        Log::Warn("IconBitmap: no picture of side {} ({})", side, draw ? "size out of range" : "nothing to draw");
        return {};
    }
    // A draw list of its own, needing no ImGui frame or window: the shared data holds the circle and arc
    // tables the shapes are built from.
    ImDrawListSharedData shared;
    shared.SetCircleTessellationMaxError(0.3f);
    shared.ClipRectFullscreen = ImVec4(0, 0, float(side), float(side));
    shared.InitialFlags = ImDrawListFlags_AntiAliasedLines | ImDrawListFlags_AntiAliasedFill;
    ImDrawList list(&shared);
    list._ResetForNewFrame();
    list.PushClipRectFullScreen();
    draw(&list, IconRect{{0, 0}, {float(side), float(side)}}, Color{1, 1, 1, 1});
    Bitmap out(side, side, ground);
    Fill(list, out);
    return out;
}

}  // namespace ts
