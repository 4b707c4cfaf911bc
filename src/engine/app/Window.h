#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context (vsync on when the driver allows), resizable,
// F11 for fullscreen. Its events (game controllers' too) feed ts::Input, and its drawable size is the Platform screen size.
// Without a display it falls back to SDL's offscreen driver (Mesa EGL), which still renders.
#include <functional>
#include <memory>
#include <string>

#include "engine/app/GameControllers.h"
#include "engine/app/TouchTracker.h"

struct SDL_Window;
union SDL_Event;

namespace ts {

struct WindowConfig {
    std::string title = "Tumblestack Mogul";
    int width = 540;
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    bool fullscreen = false;
    bool hidden = false;  // for screenshots and tests
};

class Window {
public:
    // Null with a readable reason in error when no window or context can be made; never throws.
    static std::unique_ptr<Window> Create(const WindowConfig& config, std::string* error = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Handles pending events: input, resizes, close requests, F11.
    void PollEvents();
    void Swap();
    bool closeRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    int drawableWidth() const { return drawableW_; }
    int drawableHeight() const { return drawableH_; }
    void SetSize(int width, int height);
    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    bool vsync() const { return vsync_; }
    const std::string& videoDriver() const { return driver_; }
    const std::string& glVersion() const { return glVersion_; }

    // Sees every SDL event first (the UI layer's ImGui backend, text input).
    std::function<void(const SDL_Event&)> onEvent;

    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }
    void MakeCurrent();

private:
    Window() = default;
    void Handle(const SDL_Event& e);
    void UpdateDrawableSize();
    Vec2 ToPixels(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int drawableW_ = 0, drawableH_ = 0;
    bool closeRequested_ = false;
    bool fullscreen_ = false;
    bool vsync_ = false;
    std::string driver_, glVersion_;
    TouchTracker touches_;
    GameControllers controllers_;
};

}  // namespace ts
