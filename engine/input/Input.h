#pragma once

#include "engine/input/Pointer.h"

#include <string_view>
#include <vector>

union SDL_Event;

namespace engine {

// What the player does this frame: keys (keyboard and controller buttons by name, see
// KeyNames.h), pointers (fingers, and the mouse as pointer 0) and the back key. A front for
// the running engine's InputSystem, which is made on first use; without an engine every query
// reads as nothing pressed.
//
// The back key is "Escape": the Escape key, the platform's back key, and a controller's B and
// Back buttons all press it.
class Input {
public:
    static bool GetKey(std::string_view name);
    // Pressed or released during this frame's input (a tap within one frame is both).
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool GetKey(int code);
    static bool GetKeyDown(int code);
    static bool GetKeyUp(int code);
    static bool AnyKeyDown();

    // Pointers down now, plus those that ended this frame (phase Ended or Canceled).
    static const std::vector<Pointer>& Pointers();
    static const Pointer* GetPointer(int id);
    // This frame's pointer events, in order.
    static const std::vector<PointerEvent>& PointerEvents();
    // This frame's key presses and releases, in order (recording a session).
    static const std::vector<KeyEvent>& KeyEvents();
    // Last known mouse position, button held or not.
    static Vector2 MousePosition();

    // For tests, automation and scripts: events that take effect at the next frame's input,
    // exactly as the same touch or key from the platform would.
    static void InjectPointer(int id, PointerPhase phase, Vector2 position);
    static void InjectKey(std::string_view name, bool down);

    // The platform's events (the program's event pump hands each one over).
    static void HandleEvent(const SDL_Event& event);
    // Opens the controllers present and loads extra controller mappings (SDL's own database is
    // built in). Call once after SDL_Init.
    static void StartControllers(const char* extraMappingsFile = nullptr);
    // Lets go of every key and pointer (the window lost focus, the app was paused).
    static void ReleaseAll();
};

} // namespace engine
