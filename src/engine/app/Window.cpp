/*
 * Opens an SDL window with an OpenGL context and turns SDL events into Input calls. PollEvents
 * drives each frame: it ages the touches, passes every waiting event to onEvent and then to
 * Handle, and finally publishes the touch list. Positions are converted from SDL's top-down window
 * coordinates to drawable pixels with y up, so the drawable size must be kept current;
 * UpdateDrawableSize does that after creation, resizes and fullscreen switches, and passes the
 * size on to Platform.
 */
#include "engine/app/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/gl/GlContext.h"

namespace ts {

namespace {
// Scancodes name physical key positions, so W, A, S and D stay in the same place on other keyboard
// layouts. Unlisted keys become Unknown, which Handle drops.
Key MapKey(SDL_Scancode sc) {
    switch (sc) {
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_LSHIFT:
        case SDL_SCANCODE_RSHIFT: return Key::Shift;
        default: return Key::Unknown;
    }
}

// Gives the button index Input uses, or -1 for extra buttons, which Handle leaves out.
int MapButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// No X or Wayland display: the offscreen driver still gives a GL context through EGL.
void ChooseVideoDriver() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // The last argument, 0, keeps a driver the user has already chosen. An empty display variable
    // counts as unset. SDL reads the setting when video starts, so this has to run before
    // SDL_InitSubSystem.
    if ((!x || !*x) && (!wl || !*wl)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

// Call this straight after the SDL call that failed, because SDL_GetError holds only the latest
// message and another SDL call may replace it.
std::string Fail(std::string* error, std::string what) {
    what += ": ";
    what += SDL_GetError();
    Log::Error("{}", what);
    if (error) *error = what;
    return what;
}
}  // namespace

std::unique_ptr<Window> Window::Create(const WindowConfig& cfg, std::string* error) {
    ChooseVideoDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(error, "cannot start SDL video");
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    // SDL uses these attributes when it creates the window and context; set later, they would not
    // affect this one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= cfg.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Zero or negative sizes fall back to 540x960, each side on its own.
    int width = cfg.width > 0 ? cfg.width : 540, height = cfg.height > 0 ? cfg.height : 960;
    w->window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                  flags);
    if (!w->window_) {
        Fail(error, "cannot open a window");
        return nullptr;  // the destructor shuts the subsystem again
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        Fail(error, "cannot create an OpenGL 3.3 core context");
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The version can only be read with a context current, hence the call above. Epoxy reports it
    // as major times ten plus minor, so 33 means 3.3.
    if (epoxy_gl_version() < 33) {
        if (error) *error = "OpenGL 3.3 is not available";
        Log::Error("OpenGL 3.3 is not available (got {})", epoxy_gl_version());
        return nullptr;
    }
    GlContext::Created();
    // SDL returns 0 on success, so vsync_ is true only when vsync was asked for and the driver
    // accepted it.
    w->vsync_ = cfg.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!cfg.vsync) SDL_GL_SetSwapInterval(0);
    w->driver_ = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    w->glVersion_ = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    Log::Info("window {}x{} on {} ({}), vsync {}", width, height, w->driver_, w->glVersion_, w->vsync_ ? "on" : "off");
    w->UpdateDrawableSize();
    // The result is ignored on purpose: a window without controller support is still usable.
    w->controllers_.Start();
    if (cfg.fullscreen) w->SetFullscreen(true);
    return w;
}

// Also cleans up a half-built window from Create, which is why the context and window are tested.
// The context is deleted before the window it was made for, and the video subsystem stops last.
Window::~Window() {
    if (context_) {
        GlContext::Destroyed();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, context_); }

// On a high-DPI screen the drawable can have more pixels than the window has units. If SDL gives
// no drawable size, the window size stands in, and each side ends up at least 1 so that later
// divisions by it stay finite.
void Window::UpdateDrawableSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    drawableW_ = w > 0 ? w : 1;
    drawableH_ = h > 0 ? h : 1;
    Platform::SetScreenSize(drawableW_, drawableH_);
}

void Window::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warn("window size {}x{} ignored", width, height);
        return;
    }
    SDL_SetWindowSize(window_, width, height);
    UpdateDrawableSize();
}

// Desktop fullscreen keeps the desktop's resolution instead of changing the video mode.
// fullscreen_ changes only after SDL succeeds, so the next F11 press toggles from the real state.
void Window::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warn("fullscreen switch failed: {}", SDL_GetError());
        return;
    }
    fullscreen_ = on;
    UpdateDrawableSize();
}

// Scales window units to drawable pixels and flips y. With a 540x960 window on a 1080x1920
// drawable, the point (100, 200) becomes (200, 1520): both scales are 2, and 1920 - 400 = 1520.
Vec2 Window::ToPixels(float x, float y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(drawableW_) / static_cast<float>(ww) : 1.f;
    float sy = wh > 0 ? static_cast<float>(drawableH_) / static_cast<float>(wh) : 1.f;
    return {x * sx, static_cast<float>(drawableH_) - y * sy};
}

void Window::PollEvents() {
    // Must come before the events: run after them, it would overwrite this frame's Began and Moved
    // phases and drop touches that have just ended.
    touches_.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (onEvent) onEvent(e);
        Handle(e);
    }
    // Published once after the loop, so Input gets the frame's final phases, and also when no
    // event came, so that resting touches turn Stationary.
    Input::SetTouches(touches_.touches());
}

void Window::Handle(const SDL_Event& e) {
    // Controller events are consumed here and never reach the switch.
    if (controllers_.Handle(e)) return;
    switch (e.type) {
        case SDL_QUIT: closeRequested_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateDrawableSize();
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                closeRequested_ = true;
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::SetMousePosition(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as touches; their synthesized mouse copies would press twice.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            // The position is updated before the button, so a click is registered where it
            // happened even if no motion event came first.
            Input::SetMousePosition(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            if (int b = MapButton(e.button.button); b >= 0) Input::SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float notches = static_cast<float>(e.wheel.y);
            // SDL marks the wheel as flipped when the system reverses scrolling. Negating it
            // restores the wheel's own direction, so -1 becomes 1.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            Input::AddMouseScroll(notches);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k = MapKey(e.key.keysym.scancode);
            if (k == Key::Unknown) break;
            bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat is dropped, so holding a key counts as one press and holding F11 does
            // not flicker between modes.
            if (down && e.key.repeat) break;
            Input::SetKey(k, down);
            if (k == Key::F11 && down) SetFullscreen(!fullscreen_);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are scaled by the
            // drawable size directly, without ToPixels. On a 1080x1920 drawable, (0.25, 0.1)
            // becomes (270, 1728).
            Vec2 p{e.tfinger.x * static_cast<float>(drawableW_), (1.f - e.tfinger.y) * static_cast<float>(drawableH_)};
            int64_t id = static_cast<int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) touches_.Down(id, p);
            else if (e.type == SDL_FINGERMOTION) touches_.Move(id, p);
            else touches_.Up(id, p);
            break;
        }
        default: break;
    }
}

// With vsync on, this may wait for the display's refresh.
void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace ts
