/*
 * Turns queued platform and injected events into one frame's keys and pointers. HandleEvent and
 * the Queue methods append to `queue`; Input then swaps the queue out, applies it in arrival order
 * and stamps keys with the frame number that Down and Up compare against. Keys are counted by
 * physical source, so two buttons that share a code act as one key. Some state moves ahead of the
 * frame, as events arrive: `fingers`, `mouseDown`, `mousePosition` and the stick flags, which
 * decide what gets queued at all.
 */
#include "engine/input/InputSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/KeyNames.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>

namespace engine {

namespace {
// Set by the constructor and cleared by the destructor, so Current can skip the engine lookup
// after the first call.
InputSystem* current = nullptr;

// Device numbers fill the high half of a source id. Pads start at 2 and add their instance id, so
// pad 0 is device 2 and pad 1 is device 3, clear of the keyboard and injected keys.
constexpr uint64_t kKeyboardDevice = 0;
constexpr uint64_t kInjectedDevice = 1;
constexpr uint64_t kFirstPadDevice = 2;
// Virtual buttons for the left stick, per controller, after the real buttons.
constexpr int kStickSource = 0x100;

// Packs device and button into one number that identifies a physical source: button 1 on device 2
// becomes (2 << 32) | 1. Shifting back by 32 gives the device again, which CloseController relies
// on.
uint64_t SourceId(uint64_t device, uint32_t code) {
    return (device << 32) | code;
}

// The Escape key, the platform back key and a pad's B and Back buttons are one back key.
int BackAlias(int code) {
    // The Escape key itself gets no alias: its own code is already SDLK_ESCAPE, and pressing that
    // twice from one source would count two holds.
    if (code == SDLK_AC_BACK || code == KeyNames::PadButton(SDL_CONTROLLER_BUTTON_B) ||
        code == KeyNames::PadButton(SDL_CONTROLLER_BUTTON_BACK))
        return SDLK_ESCAPE;
    // 0 means no second code; Apply skips zero codes.
    return 0;
}
} // namespace

// Reserves room for ordinary frames so that the vectors rarely grow during play; the sizes are not
// limits.
InputSystem::InputSystem() {
    current = this;
    queue.reserve(64);
    applying.reserve(64);
    keys.reserve(32);
    held.reserve(16);
    pointers.reserve(10);
    frameEvents.reserve(32);
    frameKeys.reserve(16);
    fingers.reserve(10);
}

InputSystem::~InputSystem() {
    // The SDL handles belong to this system from OpenController on, and are closed either there,
    // through CloseController, or here.
    for (Controller& c : controllers)
        if (c.handle) SDL_GameControllerClose(c.handle);
    // Another instance may have become current since; its pointer must survive this one's end.
    if (current == this) current = nullptr;
}

InputSystem* InputSystem::Current() {
    if (current) return current;
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    // A system the engine already holds is reused, so a second one is not made beside it.
    if (auto* existing = engine->GetSystem<InputSystem>()) return current = existing;
    auto made = std::make_unique<InputSystem>();
    InputSystem* system = made.get();
    // The engine takes ownership here, so the raw pointer is taken before the move. The
    // constructor has already set `current`.
    engine->AdoptSystem(std::move(made));
    return system;
}

// ---- the frame ----

void InputSystem::Input() {
    // Advancing the number makes last frame's Down and Up answers false without touching any
    // KeyState. It has to come before the events are applied, since they stamp the new number.
    ++frame;
    // Pointers that ended last frame are gone; the rest stand still until an event moves them.
    std::erase_if(pointers, [](const Pointer& p) {
        return p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled;
    });
    // Delta restarts at zero because ApplyPointer adds to it for every event of the frame.
    for (Pointer& p : pointers) {
        p.phase = PointerPhase::Stationary;
        p.delta = {};
    }
    frameEvents.clear();
    frameKeys.clear();
    // Events queued by what we apply (none today) wait for the next frame.
    applying.swap(queue);
    // The swap left `queue` empty but with its storage, so it can be filled while this loop runs
    // without disturbing the iteration.
    for (const Queued& q : applying)
        Apply(q);
    applying.clear();
}

// Applies one event to the held sources, keys and pointers. Codes travel in pairs, the key and its
// alias, and a zero code is skipped.
void InputSystem::Apply(const Queued& q) {
    switch (q.kind) {
    case QueuedKind::Pointer:
        ApplyPointer(q);
        break;
    case QueuedKind::SourceDown: {
        for (const HeldSource& h : held)
            if (h.source == q.source) return; // auto-repeat or a doubled event
        // Both codes are remembered with the source, so a release needs the source id alone;
        // CloseController queues its releases that way.
        held.push_back({q.source, {q.codes[0], q.codes[1]}});
        for (int code : q.codes)
            if (code) Press(code);
        break;
    }
    case QueuedKind::SourceUp: {
        auto it = std::find_if(held.begin(), held.end(),
                               [&](const HeldSource& h) { return h.source == q.source; });
        // A release whose press was not recorded, or was already let go by ReleaseAll, must not
        // lower the count of another source.
        if (it == held.end()) return;
        // Copied first, because erasing invalidates the iterator and the codes are still needed.
        HeldSource h = *it;
        held.erase(it);
        for (int code : h.codes)
            if (code) Release(code);
        break;
    }
    case QueuedKind::ReleaseAll: {
        // Release runs once per source and code, so a key held by two sources drops from 2 to 0
        // and reports a single key-up.
        for (const HeldSource& h : held)
            for (int code : h.codes)
                if (code) Release(code);
        held.clear();
        for (Pointer& p : pointers) {
            // A pointer that already ended this frame keeps its phase and gets no second ending.
            if (p.phase == PointerPhase::Ended || p.phase == PointerPhase::Canceled) continue;
            p.phase = PointerPhase::Canceled;
            frameEvents.push_back({p.id, PointerPhase::Canceled, p.position});
        }
        // Forgetting the fingers and the mouse press means later moves or lifts from them are
        // ignored until a new press.
        fingers.clear();
        mouseDown = false;
        break;
    }
    }
}

// Updates the pointer list and logs the event. The list shows a pointer's latest phase while
// frameEvents keeps the steps, so a tap within one frame reads as Ended in the list but gives
// Began and Ended events.
void InputSystem::ApplyPointer(const Queued& q) {
    // Ended pointers stay listed until the next frame but do not match here, so a stray move
    // cannot revive one.
    auto it = std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) {
        return p.id == q.pointerId && p.phase != PointerPhase::Ended &&
               p.phase != PointerPhase::Canceled;
    });
    PointerPhase phase = q.phase;
    if (phase == PointerPhase::Stationary) phase = PointerPhase::Moved;
    if (phase == PointerPhase::Began) {
        if (it != pointers.end()) {
            Log::Warning("Input: pointer ", q.pointerId, " pressed twice; taken as a move");
            phase = PointerPhase::Moved;
        } else {
            // An id that ended earlier this frame may come back: the new press replaces it.
            std::erase_if(pointers, [&](const Pointer& p) { return p.id == q.pointerId; });
            Pointer p;
            p.id = q.pointerId;
            p.phase = PointerPhase::Began;
            p.position = p.pressPosition = q.position;
            p.pressTime = Time::UnscaledNow();
            pointers.push_back(p);
            frameEvents.push_back({p.id, PointerPhase::Began, q.position});
            return;
        }
    }
    if (it == pointers.end()) return; // a move or release of a pointer we never saw go down
    // Deltas add up over the frame: moves from x 10 to 14 and then to 20 give 4 + 6 = 10. It must
    // be taken before the position is overwritten.
    it->delta += q.position - it->position;
    it->position = q.position;
    if (phase == PointerPhase::Moved) {
        // A press that also moves in its first frame stays Began, or readers of the list would
        // miss the press.
        if (it->phase != PointerPhase::Began) it->phase = PointerPhase::Moved;
    } else {
        it->phase = phase;
    }
    frameEvents.push_back({q.pointerId, phase, q.position});
}

// Linear search over the keys pressed so far; entries are not removed, so the list grows with the
// number of different keys used. The result is invalid once `keys` grows.
InputSystem::KeyState* InputSystem::Find(int code) {
    for (KeyState& k : keys)
        if (k.code == code) return &k;
    return nullptr;
}

const InputSystem::KeyState* InputSystem::Find(int code) const {
    for (const KeyState& k : keys)
        if (k.code == code) return &k;
    return nullptr;
}

// Counts one more source on the key. Going from 0 to 1 is the press; with Escape held and a pad's
// B added, the count becomes 2 and no second key-down is reported.
void InputSystem::Press(int code) {
    KeyState* k = Find(code);
    if (!k) {
        // Frame stamps of 0 match no real frame, because `frame` starts at 1.
        keys.push_back({code, 0, 0, 0});
        k = &keys.back();
    }
    if (k->holds++ == 0) {
        k->downFrame = frame;
        frameKeys.push_back({code, true});
    }
}

// Drops one source. The key goes up when the last one lets go; a key with no holds is left alone
// so the count cannot turn negative.
void InputSystem::Release(int code) {
    KeyState* k = Find(code);
    if (!k || k->holds == 0) return;
    if (--k->holds == 0) {
        k->upFrame = frame;
        frameKeys.push_back({code, false});
    }
}

bool InputSystem::Held(int code) const {
    const KeyState* k = Find(code);
    return k && k->holds > 0;
}

// Compares stamps and not holds, so a key pressed and released within one frame is still Down, and
// also Up, while Held is false.
bool InputSystem::Down(int code) const {
    const KeyState* k = Find(code);
    return k && k->downFrame == frame;
}

bool InputSystem::Up(int code) const {
    const KeyState* k = Find(code);
    return k && k->upFrame == frame;
}

bool InputSystem::AnyDown() const {
    for (const KeyState& k : keys)
        if (k.downFrame == frame) return true;
    return false;
}

// May return a pointer that ended this frame. The address points into `pointers`, so it should not
// be kept past the next Input.
const Pointer* InputSystem::GetPointer(int id) const {
    for (const Pointer& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// ---- queueing ----

void InputSystem::QueuePointer(int id, PointerPhase phase, Vector2 position) {
    Queued q(QueuedKind::Pointer);
    q.pointerId = id;
    q.phase = phase;
    q.position = position;
    queue.push_back(q);
}

// Queues a press or release of one physical source, with its key code and an optional alias (0 for
// none).
void InputSystem::QueueSource(uint64_t source, int code, int alias, bool down) {
    Queued q(down ? QueuedKind::SourceDown : QueuedKind::SourceUp);
    q.source = source;
    q.codes[0] = code;
    q.codes[1] = alias;
    queue.push_back(q);
}

// Injected keys have their own device, so an injected release of a key does not let go of the same
// key held on the keyboard.
void InputSystem::QueueKey(int code, bool down) {
    QueueSource(SourceId(kInjectedDevice, uint32_t(code)), code, BackAlias(code), down);
}

// Queued like the rest, so presses that arrived earlier are applied first and then let go.
void InputSystem::QueueReleaseAll() {
    queue.push_back(Queued(QueuedKind::ReleaseAll));
}

// At least 1 in both directions, because WindowToScreen divides by these sizes when it has no
// window.
void InputSystem::SetFallbackScreenSize(int width, int height) {
    fallbackWidth = std::max(1, width);
    fallbackHeight = std::max(1, height);
}

// ---- the platform ----

void InputSystem::SetScreenArea(float x, float y, float width, float height) {
    areaX = x, areaY = y;
    areaWidth = std::max(0.0f, width), areaHeight = std::max(0.0f, height);
}

bool InputSystem::OnScreen(Vector2 p) const {
    // With no area set there are no bars, so every point counts, including one outside the window.
    if (areaWidth <= 0 || areaHeight <= 0) return true;
    // The right and bottom edges are outside: with a width of 540, x 539.5 is on the screen and
    // 540 is not.
    return p.x >= 0 && p.y >= 0 && p.x < areaWidth && p.y < areaHeight;
}

// Scales to drawable pixels, then subtracts the area's corner. In a window 400 points and 800
// pixels wide with areaX 50, a mouse x of 100 becomes 100 * 800 / 400 - 50 = 150. Without a
// window, points and pixels are the same size.
Vector2 InputSystem::WindowToScreen(uint32_t windowId, float x, float y, bool normalised) const {
    int pixelW = fallbackWidth, pixelH = fallbackHeight, pointW = fallbackWidth,
        pointH = fallbackHeight;
    if (SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : nullptr) {
        SDL_GetWindowSizeInPixels(window, &pixelW, &pixelH);
        SDL_GetWindowSize(window, &pointW, &pointH);
        // Keeps the divisions below valid if the window reports a size of zero.
        pointW = std::max(1, pointW);
        pointH = std::max(1, pointH);
    }
    // SDL reports window points (or fractions of the window for touches); the screen counts
    // drawable pixels, which differ on a high-DPI display.
    float px = normalised ? x * float(pixelW) : x * float(pixelW) / float(pointW);
    float py = normalised ? y * float(pixelH) : y * float(pixelH) / float(pointH);
    return {px - areaX, py - areaY};
}

// Finds the pointer id of an SDL finger, giving it a new one if `create` is set; -1 tells the
// caller to ignore the event.
int InputSystem::TouchPointerId(int64_t finger, bool create) {
    for (auto& [f, id] : fingers)
        if (f == finger) return id;
    if (!create) return -1;
    // The lowest free id from 1 (0 is the mouse), so ids stay small like finger indices.
    int id = 1;
    // With ids 1 and 3 in use, the search stops at 2.
    while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == id; }))
        ++id;
    fingers.emplace_back(finger, id);
    return id;
}

void InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped here, before it can fill the queue.
        if (e.key.repeat) return;
        int code = int(e.key.keysym.sym);
        QueueSource(SourceId(kKeyboardDevice, uint32_t(code)), code, BackAlias(code),
                    e.type == SDL_KEYDOWN);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // Touches arrive as touches; SDL's copies of them as mouse events would double them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        Vector2 p = WindowToScreen(e.button.windowID, float(e.button.x), float(e.button.y), false);
        // Stored before the checks below, so the position follows the mouse even when the click
        // itself is ignored.
        mousePosition = p;
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // A click on the bars beside the column presses nothing; a release anywhere ends a
        // press begun inside.
        if (down == mouseDown || (down && !OnScreen(p))) return;
        mouseDown = down;
        QueuePointer(0, down ? PointerPhase::Began : PointerPhase::Ended, p);
        break;
    }
    case SDL_MOUSEMOTION: {
        // Motion that SDL makes up from touches would otherwise drag the mouse position along with
        // a finger.
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        Vector2 p = WindowToScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y), false);
        mousePosition = p;
        if (mouseDown) QueuePointer(0, PointerPhase::Moved, p);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Vector2 p = WindowToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
        bool began = e.type == SDL_FINGERDOWN;
        // A touch that starts on a bar is no touch at all (its moves and lift find no id).
        int id = TouchPointerId(e.tfinger.fingerId, began && OnScreen(p));
        if (id < 0) return;
        PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Began
                             : e.type == SDL_FINGERUP ? PointerPhase::Ended
                                                      : PointerPhase::Moved;
        // The id is freed when the lift arrives, after it was looked up, so a finger landing later
        // in the same frame can take it. ApplyPointer lets such a press replace the ended pointer.
        if (e.type == SDL_FINGERUP)
            std::erase_if(fingers, [&](auto& f) { return f.first == e.tfinger.fingerId; });
        QueuePointer(id, phase, p);
        break;
    }
    case SDL_CONTROLLERDEVICEADDED:
        // For an added device SDL passes a device index; for a removed one and for buttons and
        // axes it passes the instance id, so the two must not be mixed.
        OpenController(e.cdevice.which);
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        CloseController(e.cdevice.which);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int code = KeyNames::PadButton(e.cbutton.button);
        uint64_t device = kFirstPadDevice + uint64_t(uint32_t(e.cbutton.which));
        QueueSource(SourceId(device, e.cbutton.button), code, BackAlias(code),
                    e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
    }
    case SDL_CONTROLLERAXISMOTION:
        for (Controller& c : controllers)
            if (c.instanceId == e.caxis.which) StickAxis(c, e.caxis.axis, e.caxis.value);
        break;
    case SDL_WINDOWEVENT:
        // Keys held when the window loses focus never see their release.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) QueueReleaseAll();
        break;
    default:
        break;
    }
}

// Turns one axis into two buttons that exclude each other. A left y of -20000 gives 20000 toward
// up, past kPress, so up is pressed; at -12000 it stays held, being over kRelease, and at -9000 it
// is let go.
void InputSystem::StickAxis(Controller& c, int axis, int value) {
    // The left stick presses the d-pad; the right stick its own four look directions.
    bool right = axis == SDL_CONTROLLER_AXIS_RIGHTX || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    if (!right && axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    // Pressed past half way, released under a third: a resting stick that jitters around the
    // threshold does not tap the button.
    constexpr int kPress = 16384, kRelease = 10923;
    bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY || axis == SDL_CONTROLLER_AXIS_RIGHTY;
    int negative = vertical ? 0 : 2; // up (SDL's y grows downward) / left
    int buttons[4] = {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                      SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT};
    uint64_t device = kFirstPadDevice + uint64_t(uint32_t(c.instanceId));
    for (int i = negative; i < negative + 2; ++i) {
        int slot = right ? 4 + i : i;
        // Measured toward the direction in question, so a single pair of thresholds serves both
        // ends of the axis.
        int directed = i == negative ? -value : value;
        bool pushed = c.stick[slot] ? directed > kRelease : directed > kPress;
        // Axis events stream in while the stick moves; a queued event is needed just when the
        // button changes.
        if (pushed == c.stick[slot]) continue;
        c.stick[slot] = pushed;
        int code = right ? KeyNames::PadLook(i) : KeyNames::PadButton(buttons[i]);
        // The stick is a source apart from the real d-pad button with the same code, so letting
        // the stick go does not release a d-pad button still held.
        QueueSource(SourceId(device, uint32_t(kStickSource + slot)), code, 0, pushed);
    }
}

void InputSystem::OpenController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A pad can be reported twice, once by StartControllers and once by SDL's own added event; the
    // second is ignored.
    for (const Controller& c : controllers)
        if (c.instanceId == id) return;
    SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex);
    if (!handle) {
        Log::Warning("Input: controller ", deviceIndex, " did not open: ", SDL_GetError());
        return;
    }
    controllers.push_back({int(id), handle, {}});
    Log::Debug("Input: controller ", SDL_GameControllerName(handle));
}

void InputSystem::CloseController(int instanceId) {
    auto it = std::find_if(controllers.begin(), controllers.end(),
                           [&](const Controller& c) { return c.instanceId == instanceId; });
    if (it == controllers.end()) return;
    // Buttons held on a pad that goes away are let go.
    uint64_t device = kFirstPadDevice + uint64_t(uint32_t(instanceId));
    // These releases are queued and applied at the next Input, so `held` does not change under
    // this loop.
    for (const HeldSource& h : held)
        if ((h.source >> 32) == device) {
            Queued q(QueuedKind::SourceUp);
            q.source = h.source;
            queue.push_back(q);
        }
    // Covers stick pushes still waiting in the queue, which `held` does not show yet. A direction
    // found by both loops is harmless: its second release finds no source.
    for (int i = 0; i < 8; ++i)
        if (it->stick[i]) {
            Queued q(QueuedKind::SourceUp);
            q.source = SourceId(device, uint32_t(kStickSource + i));
            queue.push_back(q);
        }
    SDL_GameControllerClose(it->handle);
    controllers.erase(it);
}

void InputSystem::StartControllers(const char* extraMappingsFile) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning("Input: no controller support: ", SDL_GetError());
        return;
    }
    // Loaded before the pads are opened, because a pad known through these mappings alone would
    // fail SDL_IsGameController. A file that cannot be opened is passed over silently.
    if (extraMappingsFile) {
        if (SDL_RWops* file = SDL_RWFromFile(extraMappingsFile, "rb")) {
            // The 1 makes SDL close the file, whether or not the mappings could be read.
            int added = SDL_GameControllerAddMappingsFromRW(file, 1);
            if (added < 0)
                Log::Warning("Input: controller mappings in ", extraMappingsFile,
                             " unreadable: ", SDL_GetError());
        }
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        OpenController(i);
}

} // namespace engine
