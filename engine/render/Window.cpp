/*
 * Opens an SDL window with a renderer, or an offscreen target, and connects it to the engine's
 * render system. Open must succeed before there is anything to draw on; from then on HandleEvent
 * turns SDL events into screen size updates, focus and pause notices, a quit flag and developer
 * keys. The quit flag is just recorded here, for the main loop to read. WaitForNextFrame belongs
 * once in each pass of that loop, since it measures from its own previous call.
 */
#include "engine/render/Window.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/render/detail/DeveloperOverlay.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

Window::Window(Engine& e) : engine(e) {}

// Teardown runs in reverse order of Open. The render system lets go of the renderer first, and
// only if it still points at this one; then the textures forget it, and only then is it destroyed.
// The window and the video subsystem outlive it because the renderer depends on both.
Window::~Window() {
    if (RenderSystem* render = engine.GetSystem<RenderSystem>())
        if (render->Target() == renderer && renderer) render->SetTarget(nullptr);
    if (renderer) {
        Texture::ForgetRenderer(renderer);
        SDL_DestroyRenderer(renderer);
    }
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Open(const WindowOptions& options) {
    // A second call changes nothing, even with different options.
    if (open) return true;
    int w = std::clamp(options.width, 1, 16384), h = std::clamp(options.height, 1, 16384);
    RenderSystem* render = RenderSystem::Get(engine);
    if (options.headless) {
        headless = true;
        open = render->CreateHeadlessTarget(w, h);
        // Nobody sees the offscreen target: only frames asked for as screenshots are drawn.
        render->SetDrawOnlyWhenRead(true);
        Screen::SetSafeArea({0, 0, float(Screen::Width()), float(Screen::Height())});
        return open;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error("Window: no video: ", SDL_GetError());
        return false;
    }
    videoStarted = true;
    // SDL reads this hint as it creates a texture, so it is set before the renderer exists and can
    // have any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              w, h, flags);
    if (!window) {
        Log::Error("Window: cannot open a window: ", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window, 90, 160);
    uint32_t rendererFlags =
        SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    if (!renderer) {
        Log::Warning("Window: no accelerated renderer (", SDL_GetError(), "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error("Window: no renderer: ", SDL_GetError());
        SDL_DestroyWindow(window);
        window = nullptr;
        return false;
    }
    // Vsync was only a request, and the software fallback does not even ask for it. The flags SDL
    // reports decide what WaitForNextFrame may rely on.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Debug("Window: ", w, "x", h, " with the ", info.name ? info.name : "?", " renderer",
               vsync ? ", vsync" : "");
    render->SetTarget(renderer);
    open = true;
    UpdateScreen();
    if (options.fullscreen) SetFullscreen(true);
    return true;
}

void Window::UpdateScreen() {
    if (!window || !renderer) return;
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    SDL_GetWindowSize(window, &ww, &wh);
    // Pixels per window point: an output 1080 pixels wide in a 540 point window gives 2. A window
    // of zero width falls back to 1 instead of dividing by zero.
    float density = ww > 0 ? float(pw) / float(ww) : 1.0f;
    // The desktop has no notches: the whole column is safe (SetTarget makes it so).
    Screen::SetTarget(pw, ph, density);
}

void Window::SetFullscreen(bool value) {
    if (!window || value == fullscreen) return;
    // The desktop variant keeps the display's own resolution instead of switching modes. The flag
    // below changes only on success, so after a refusal the next F11 tries the same switch again.
    if (SDL_SetWindowFullscreen(window, value ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning("Window: fullscreen refused: ", SDL_GetError());
        return;
    }
    fullscreen = value;
    UpdateScreen();
}

void Window::SetFocus(bool value) {
    // SDL can report the same state more than once, so the engine hears about changes only.
    // SetPaused does the same, which matters there because minimising and hiding both lead to it.
    if (focused == value) return;
    focused = value;
    engine.SendApplicationFocus(value);
}

void Window::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    engine.SendApplicationPause(value);
}

bool Window::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        quit = true;
        return false;
    case SDL_APP_WILLENTERBACKGROUND:
        SetPaused(true);
        return false;
    case SDL_APP_DIDENTERFOREGROUND:
        SetPaused(false);
        return false;
    case SDL_WINDOWEVENT:
        // Events of other windows are ignored, and a headless run has no window to match.
        if (!window || e.window.windowID != SDL_GetWindowID(window)) return false;
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            UpdateScreen();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetFocus(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            SetFocus(true);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(false);
            UpdateScreen();
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        default:
            break;
        }
        return false;
    case SDL_KEYDOWN:
        // Holding F11 down would otherwise flip fullscreen back and forth with each repeat.
        if (e.key.repeat) return false;
        if (e.key.keysym.sym == SDLK_F11) {
            SetFullscreen(!fullscreen);
            return true;
        }
        if (e.key.keysym.sym == SDLK_F1) {
            DeveloperOverlay::Get(engine)->ToggleStats();
            return true;
        }
        if (e.key.keysym.sym == SDLK_F2) {
            DeveloperOverlay::Get(engine)->ToggleColliders();
            return true;
        }
        return false;
    default:
        return false;
    }
}

void Window::WaitForNextFrame() {
    uint64_t now = SDL_GetPerformanceCounter();
    uint64_t frequency = SDL_GetPerformanceFrequency();
    int fps = Time::TargetFrameRate();
    // The first call has no earlier frame to measure from, so it only records the time.
    if (!headless && fps > 0 && lastFrame != 0) {
        double elapsed = double(now - lastFrame) / double(frequency);
        // A renderer may report vsync while its presents return at once (a virtual
        // display, some drivers): trust it only when frames really come at the display's
        // pace, else sleep away the rest of the frame ourselves.
        bool pacedByDisplay = vsync && elapsed > 0.75 / fps;
        // At 60 fps a frame lasts 16.7 ms and the vsync test above needs more than 12.5 ms. A
        // frame that took 5 ms fails it, leaving 11.67 ms to wait, which is cut to a delay of 11
        // whole milliseconds.
        double wait = 1.0 / fps - elapsed;
        if (!pacedByDisplay && wait > 0.001) SDL_Delay(uint32_t(wait * 1000));
        // Read again after the sleep, so that the time slept is not counted as part of the next
        // frame.
        now = SDL_GetPerformanceCounter();
    }
    lastFrame = now;
}

} // namespace engine
