#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;

struct WindowOptions {
    std::string title = "Twin Exit";
    // Window points (the drawable is larger on a high-DPI display).
    int width = 540;
    int height = 960;
    // No window: drawing goes to an offscreen software renderer of width x height pixels,
    // and only the frames a screenshot is asked for are drawn (RenderSystem's
    // SetDrawOnlyWhenRead; turn it off to read every frame's pixels).
    bool headless = false;
    bool fullscreen = false;
    bool vsync = true;
};

// The game's window and what it draws with, or the offscreen target of a headless run. It
// keeps Screen's size current, toggles fullscreen on F11 and the developer overlay on F1
// (F2: collider outlines), and reports focus and minimising to the game as application
// focus and pause.
class Window {
public:
    explicit Window(Engine& engine);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window (or the offscreen target) and points the engine's render system
    // at it. False with a log line when neither a window nor a renderer can be made.
    bool Open(const WindowOptions& options);
    bool IsOpen() const { return open; }
    bool IsHeadless() const { return headless; }

    // Give it every SDL event (before or after input does): it acts on window events, quit,
    // F11, F1 and F2. Returns true for the keys it used, which input may then skip.
    bool HandleEvent(const SDL_Event& event);
    bool QuitRequested() const { return quit; }
    void RequestQuit() { quit = true; }

    void SetFullscreen(bool value);
    bool IsFullscreen() const { return fullscreen; }

    // Sleeps away the rest of the frame at Time::TargetFrameRate when vsync does not
    // really pace the loop (headless runs are never paced).
    void WaitForNextFrame();

    SDL_Window* Handle() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }

private:
    void UpdateScreen();
    void SetFocus(bool focused);
    void SetPaused(bool paused);

    Engine& engine;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool open = false;
    bool headless = false;
    bool fullscreen = false;
    bool vsync = false;
    bool quit = false;
    bool focused = true;
    bool paused = false;
    bool videoStarted = false;
    uint64_t lastFrame = 0;
};

} // namespace engine
