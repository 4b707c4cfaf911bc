#pragma once
// Dear ImGui on the game window: the SDL2 and OpenGL3 backends, DejaVu Sans (ImGui's own font when the
// file is missing), and no ini file. The UI and the name tags draw through it between BeginFrame and
// EndFrame, after the 3D image and before the swap.
#include <functional>
#include <memory>
#include <string>

struct ImFont;
union SDL_Event;

namespace ts {

class Window;

class ImGuiLayer {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr float kFontPixels = 32.f;  // rasterised once, scaled when drawn

    // Null (and a log line) when ImGui cannot start on this window.
    static std::unique_ptr<ImGuiLayer> Create(Window& window, const std::string& fontPath = kFontPath);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void BeginFrame();
    void EndFrame();
    ImFont* font() const { return font_; }
    bool usingFallbackFont() const { return fallbackFont_; }

private:
    explicit ImGuiLayer(Window& window) : window_(window) {}
    Window& window_;
    ImFont* font_ = nullptr;
    bool fallbackFont_ = false;
    bool sdlStarted_ = false, glStarted_ = false;
    std::function<void(const SDL_Event&)> previousOnEvent_;
};

}  // namespace ts
