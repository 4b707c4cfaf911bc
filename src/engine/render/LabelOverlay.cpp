#include "engine/render/LabelOverlay.h"

#include <imgui.h>

namespace ts {

namespace {
ImU32 ToImColor(Color c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }
}  // namespace

void LabelOverlay::Draw(const std::vector<ScreenLabel>& labels, float screenHeight, ImFont* font) {
    if (!ImGui::GetCurrentContext() || labels.empty()) return;
    ImGuiIO& io = ImGui::GetIO();
    if (!font) font = ImGui::GetFont();
    ImDrawList* list = ImGui::GetBackgroundDrawList();
    // Labels come in drawable pixels; ImGui lays out in window points.
    float sx = io.DisplayFramebufferScale.x > 0 ? io.DisplayFramebufferScale.x : 1.f;
    float sy = io.DisplayFramebufferScale.y > 0 ? io.DisplayFramebufferScale.y : 1.f;
    for (const ScreenLabel& l : labels) {
        float size = l.pixelSize / sy;
        if (!(size >= 1.f)) continue;
        if (size > 400.f) size = 400.f;
        const char* text = l.text.c_str();
        ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0.f, text);
        ImVec2 at{l.position.x / sx - extent.x * 0.5f, (screenHeight - l.position.y) / sy - extent.y * 0.5f};
        // A dark drop shadow keeps light text readable on bright snow and dark rock alike.
        float d = size > 16.f ? 2.f : 1.f;
        list->AddText(font, size, {at.x + d, at.y + d}, ToImColor({0, 0, 0, l.color.a * 0.7f}), text);
        list->AddText(font, size, at, ToImColor(l.color), text);
    }
}

}  // namespace ts
