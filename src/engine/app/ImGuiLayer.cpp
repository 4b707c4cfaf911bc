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
    std::unique_ptr<ImGuiLayer> layer(new ImGuiLayer(window));
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    std::error_code ec;
    if (!fontPath.empty() && std::filesystem::is_regular_file(fontPath, ec))
        layer->font_ = io.Fonts->AddFontFromFileTTF(fontPath.c_str(), kFontPixels);
    if (!layer->font_) {
        Log::Warn("font {} is not available; using ImGui's built-in font", fontPath);
        ImFontConfig cfg;
        cfg.SizePixels = 13.f;
        layer->font_ = io.Fonts->AddFontDefault(&cfg);
        layer->fallbackFont_ = true;
    }
    layer->sdlStarted_ = ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
    layer->glStarted_ = layer->sdlStarted_ && ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!layer->glStarted_) {
        Log::Error("ImGui could not start on this window");
        return nullptr;
    }
    layer->previousOnEvent_ = window.onEvent;
    window.onEvent = [previous = layer->previousOnEvent_](const SDL_Event& e) {
        ImGui_ImplSDL2_ProcessEvent(&e);
        if (previous) previous(e);
    };
    return layer;
}

ImGuiLayer::~ImGuiLayer() {
    if (glStarted_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlStarted_) ImGui_ImplSDL2_Shutdown();
    if (ImGui::GetCurrentContext()) ImGui::DestroyContext();
    window_.onEvent = previousOnEvent_;
}

void ImGuiLayer::BeginFrame() {
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace ts
