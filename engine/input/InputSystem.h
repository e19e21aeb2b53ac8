#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/input/Pointer.h"

#include <cstdint>
#include <string_view>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

// Gathers platform and injected input between frames and turns it into this frame's state at
// the start of the frame's input phase, so every reader in the frame sees the same keys and
// pointers. The Input class is its front; it owns no window and polls nothing itself.
class InputSystem final : public EngineSystem {
public:
    InputSystem();
    ~InputSystem() override;

    // The running engine's system, made and adopted on first use; null without an engine.
    static InputSystem* Current();

    void Input() override;
    int Order() const override { return -1000; }

    bool Held(int code) const;
    bool Down(int code) const;
    bool Up(int code) const;
    bool AnyDown() const;

    const std::vector<Pointer>& Pointers() const { return pointers; }
    const Pointer* GetPointer(int id) const;
    const std::vector<PointerEvent>& PointerEvents() const { return frameEvents; }
    const std::vector<KeyEvent>& KeyEvents() const { return frameKeys; }
    Vector2 MousePosition() const { return mousePosition; }

    void QueuePointer(int id, PointerPhase phase, Vector2 position);
    void QueueKey(int code, bool down);
    void QueueReleaseAll();
    void HandleEvent(const SDL_Event& event);
    void StartControllers(const char* extraMappingsFile);

    // Where platform positions land when an event names no window (headless runs).
    void SetFallbackScreenSize(int width, int height);
    // The screen's place in the window's drawable pixels (the portrait column inside bars):
    // platform positions are made relative to its top left, and a press outside it does
    // nothing. Unset (width or height 0), the screen is the whole window.
    void SetScreenArea(float x, float y, float width, float height);
    // A platform position (window points, or fractions of the window for touches) as a
    // screen position.
    Vector2 WindowToScreen(uint32_t windowId, float x, float y, bool normalised) const;
    bool OnScreen(Vector2 screen) const;

private:
    enum class QueuedKind : uint8_t { Pointer, SourceDown, SourceUp, ReleaseAll };
    struct Queued {
        explicit Queued(QueuedKind k) : kind(k) {}
        QueuedKind kind;
        PointerPhase phase = PointerPhase::Began;
        int pointerId = 0;
        Vector2 position;
        uint64_t source = 0;
        int codes[2] = {0, 0};
    };
    struct KeyState {
        int code = 0;
        int holds = 0; // physical sources holding it
        uint64_t downFrame = 0;
        uint64_t upFrame = 0;
    };
    struct HeldSource {
        uint64_t source;
        int codes[2];
    };
    struct Controller {
        int instanceId;
        _SDL_GameController* handle;
        bool stick[8]; // left, then right stick pushed up, down, left, right
    };

    void Apply(const Queued& q);
    void ApplyPointer(const Queued& q);
    void Press(int code);
    void Release(int code);
    KeyState* Find(int code);
    const KeyState* Find(int code) const;
    void QueueSource(uint64_t source, int code, int alias, bool down);
    int TouchPointerId(int64_t finger, bool create);
    void OpenController(int deviceIndex);
    void CloseController(int instanceId);
    void StickAxis(Controller& c, int axis, int value);

    uint64_t frame = 1;
    std::vector<Queued> queue, applying;
    std::vector<KeyState> keys;
    std::vector<HeldSource> held;
    std::vector<Pointer> pointers;
    std::vector<PointerEvent> frameEvents;
    std::vector<KeyEvent> frameKeys;
    std::vector<std::pair<int64_t, int>> fingers; // SDL finger -> pointer id
    std::vector<Controller> controllers;
    Vector2 mousePosition;
    bool mouseDown = false;
    int fallbackWidth = 540, fallbackHeight = 960;
    float areaX = 0, areaY = 0, areaWidth = 0, areaHeight = 0;
};

} // namespace engine
