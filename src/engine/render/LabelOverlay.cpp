#include "engine/render/LabelOverlay.h"

#include <imgui.h>

namespace ts {

namespace {
ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

// A label's text as drawn, in ImGui's points: its height (0 when too small to draw) and extent.
struct Fitted {
    float size = 0;
    ImVec2 extent{0, 0};
};

Fitted Fit(const ScreenLabel& l, const ImFont& font, float sx, float sy) {
    float size = l.pixelSize / sy;
    if (!(size >= 1.f)) return {};
    if (size > 400.f) size = 400.f;
    ImVec2 extent = font.CalcTextSizeA(size, 1e9f, 0.f, l.text.c_str());
    // A name longer than its room is drawn smaller rather than run into its neighbours or off the screen.
    float widest = l.maxWidth / sx;
    if (l.maxWidth > 0 && extent.x > widest && extent.x > 0) {
        size *= widest / extent.x;
        if (!(size >= 1.f)) return {};
        extent = font.CalcTextSizeA(size, 1e9f, 0.f, l.text.c_str());
    }
    return {size, extent};
}
}  // namespace

Rect LabelOverlay::ScreenRect(const ScreenLabel& label, const ImFont& font) {
    Fitted f = Fit(label, font, 1.f, 1.f);
    if (f.size <= 0) return {};
    return {label.position.x - f.extent.x * 0.5f, label.position.y - f.extent.y * 0.5f, f.extent.x, f.extent.y};
}

void LabelOverlay::Draw(const std::vector<ScreenLabel>& labels, float screenHeight, ImFont* font) {
    if (!ImGui::GetCurrentContext() || labels.empty()) return;
    ImGuiIO& io = ImGui::GetIO();
    if (!font) font = ImGui::GetFont();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // Labels come in drawable pixels; ImGui lays out in window points.
    float sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.f;
    float sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.f;
    for (const ScreenLabel& l : labels) {
        Fitted f = Fit(l, *font, sx, sy);
        if (f.size <= 0) continue;
        const char* text = l.text.c_str();
        ImVec2 at{l.position.x / sx - f.extent.x * 0.5f, (screenHeight - l.position.y) / sy - f.extent.y * 0.5f};
        // A dark drop shadow keeps light text readable on bright snow and dark rock alike.
        float d = f.size > 16.f ? 2.f : 1.f;
        list->AddText(font, f.size, {at.x + d, at.y + d}, ToImColor({0, 0, 0, l.color.a * 0.7f}), text);
        list->AddText(font, f.size, at, ToImColor(l.color), text);
    }
}

}  // namespace ts
