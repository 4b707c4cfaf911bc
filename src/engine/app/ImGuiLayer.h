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
    // Rasterised once, large, so big HUD numbers stay crisp; smaller text is scaled down from it.
    static constexpr float kFontPixels = 64.f;

    // Null (and a log line) when ImGui cannot start on this window.
    static std::unique_ptr<ImGuiLayer> Create(Window& window, const std::string& fontPath = kFontPath);
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    void BeginFrame();
    void EndFrame();
    bool inFrame() const { return inFrame_; }
    // One ImGui frame of width × height pixels drawn into the framebuffer bound now, for pictures made
    // off the window (screenshots at any size). False, drawing nothing, while a window frame is open.
    bool DrawOffscreen(int width, int height, const std::function<void()>& draw);
    // The layer running now, if any (there is at most one per process).
    static ImGuiLayer* active() { return active_; }
    ImFont* font() const { return font_; }
    bool usingFallbackFont() const { return fallbackFont_; }

private:
    explicit ImGuiLayer(Window& window) : window_(window) {}
    Window& window_;
    ImFont* font_ = nullptr;
    bool fallbackFont_ = false;
    bool sdlStarted_ = false, glStarted_ = false;
    bool inFrame_ = false;
    static inline ImGuiLayer* active_ = nullptr;
    std::function<void(const SDL_Event&)> previousOnEvent_;
};

}  // namespace ts
