/*
 * Runs Dear ImGui on top of a Window. Create makes the context, loads a font, starts the SDL and
 * OpenGL backends and then hooks itself into the window's event callback; the destructor undoes
 * this. A window frame runs from BeginFrame to EndFrame, while DrawOffscreen runs a whole frame of
 * its own, and inFrame_ keeps the two from nesting.
 */
#include "engine/app/ImGuiLayer.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>

#include "engine/app/Window.h"
#include "engine/core/Log.h"

namespace ts {

std::unique_ptr<ImGuiLayer> ImGuiLayer::Create(Window& window, const std::string& fontPath) {
    if (ImGui::GetCurrentContext()) {
        Log::Error("ImGui is already running; one layer per process");
        return nullptr;
    }
    // Owned from the start, so an early return runs the destructor, which reads the two started
    // flags to shut down only the backends that came up.
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer(window));
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    std::error_code ec;
    if (!fontPath.empty() && std::filesystem::is_regular_file(fontPath, ec)) {
        ImFontConfig cfg;
        // At this size two horizontal samples per pixel are as sharp as three and keep the atlas small.
        cfg.OversampleH = 2;
        layer->font_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kFontPixels, &cfg);
    }
    if (!layer->font_) {
        Log::Warn("font {} is not available; using ImGui's built-in font", fontPath);
        ImFontConfig cfg;
        cfg.SizePixels = 13.f;
        layer->font_ = io.Fonts->AddFontDefault(&cfg);
        layer->fallbackFont_ = true;
    }
    layer->sdlStarted_ = ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    // The && skips the OpenGL backend when the SDL one failed, so glStarted_ alone tells whether
    // both run.
    layer->glStarted_ = layer->sdlStarted_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!layer->glStarted_) {
        Log::Error("ImGui could not start on this window");
        return nullptr;
    }
    layer->previousOnEvent_ = window.onEvent;
    // The lambda holds its own copy of the earlier handler. ImGui gets each event first, then the
    // earlier handler gets the same one.
    window.onEvent = [previous = layer->previousOnEvent_](const SDL_Event& e) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (previous) previous(e);
    };
    active_ = layer.get();
    return layer;
}

// The backends go before the context, because they keep their state in it.
ImGuiLayer::~ImGuiLayer() {
    if (glStarted_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlStarted_) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    window_.onEvent = previousOnEvent_;
    if (active_ == this) active_ = nullptr;
}

void ImGuiLayer::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    inFrame_ = true;
}

void ImGuiLayer::EndFrame() {
    if (!inFrame_) return;
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    inFrame_ = false;
}

bool ImGuiLayer::DrawOffscreen(int width, int height, const std::function<void()>& draw) {
    if (inFrame_) {
        Log::Warn("an offscreen ImGui frame cannot start inside the window's frame");
        return false;
    }
    ImGuiIO& io = ImGui::GetIO();
    ImVec2 size = io.DisplaySize, scale = io.DisplayFramebufferScale;
    // The window's size comes back with the next window frame; the SDL backend is left out so it does
    // not put it back now.
    io.DisplaySize = {float(width), float(height)};
    io.DisplayFramebufferScale = {1, 1};
    // ImGui expects a positive time step. Written as a negated test, this also turns NaN into 1/60
    // s.
    if (!(io.DeltaTime > 0)) io.DeltaTime = 1.f / 60.f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    inFrame_ = true;
    if (draw) draw();
    EndFrame();
    io.DisplaySize = size;
    io.DisplayFramebufferScale = scale;
    return true;
}

}  // namespace ts
