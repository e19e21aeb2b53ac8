#include "game/player/ControlKeys.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/KeyNames.h"
#include "game/player/OnScreenKeyHandler.h"

#include <algorithm>
#include <span>

namespace game {

namespace {
constexpr size_t kMaxKeys = 4;

// Each action's keys, by name as the script runner and the recorder write them.
constexpr std::array<std::array<const char*, kMaxKeys>, ControlKeys::Count> kKeyNames = {{
    {"Left", "A", "PadLeft", nullptr},
    {"Right", "D", "PadRight", nullptr},
    {"Space", "W", "Up", "PadA"},
    {"S", "Down", "PadDown", nullptr},
    {"Tab", "PadLeftShoulder", "PadRightShoulder", nullptr},
    {"E", "PadX", "PadY", nullptr},
    {"Z", "PadRightStick", nullptr, nullptr},
    {"Up", "W", "PadUp", nullptr},
    {"Down", "S", "PadDown", nullptr},
    {"PadLookLeft", nullptr, nullptr, nullptr},
    {"PadLookRight", nullptr, nullptr, nullptr},
    {"PadLookUp", nullptr, nullptr, nullptr},
    {"PadLookDown", nullptr, nullptr, nullptr},
}};

struct KeyCodes {
    std::array<std::array<int, kMaxKeys>, ControlKeys::Count> codes{};

    KeyCodes() {
        for (size_t a = 0; a < kKeyNames.size(); ++a)
            for (size_t k = 0; k < kMaxKeys; ++k)
                codes[a][k] = kKeyNames[a][k] ? engine::KeyNames::ToCode(kKeyNames[a][k])
                                              : engine::KeyNames::kUnknown;
    }
};

const KeyCodes& Codes() {
    static const KeyCodes codes;
    return codes;
}

// A key that went down this frame counts as held for it, so a tap pressed and released
// between two frames still presses its widget once (it lets go on the next frame).
bool Held(ControlKeys::Action action) {
    for (int code : Codes().codes[action])
        if (code != engine::KeyNames::kUnknown &&
            (engine::Input::GetKey(code) || engine::Input::GetKeyDown(code)))
            return true;
    return false;
}

// A key works its widget only while the widget is shown; a widget the content left out does
// not hold its key back.
bool Shown(const engine::Ref<engine::GameObject>& widget) {
    if (widget.Id() == engine::ObjectId{}) return true;
    engine::GameObject* object = widget.Get();
    return object && object->ActiveInHierarchy();
}
} // namespace

void ControlKeys::Describe(engine::ComponentTypeBuilder<ControlKeys>& b) {
    // Before the overlay's own frame, so a key pressed this frame already walks.
    b.Priority(-10);
    ENGINE_FIELDS(b, handler, stickReach);
}

OnScreenKeyHandler* ControlKeys::Handler() const {
    if (OnScreenKeyHandler* own = handler.Get()) return own;
    if (auto* here = GetComponent<OnScreenKeyHandler>()) return here;
    return OnScreenKeyHandler::Instance.Get();
}

void ControlKeys::Update() {
    OnScreenKeyHandler* keys = Handler();
    if (!keys) return;
    bool zoomKey = Held(Zoom);
    float lookX = float(int(Held(LookRight)) - int(Held(LookLeft)));
    float lookY = float(int(Held(LookUp)) - int(Held(LookDown)));
    bool looking = lookX != 0 || lookY != 0;
    bool zoom = (zoomKey || looking) && Shown(keys->zoomBtn);
    Drive(*keys, Zoom, zoom);
    // With the zoom key held the arrows steer the stick instead of the hero.
    bool arrowsSteer = zoom && zoomKey;
    bool steering = arrowsSteer && keys->isZooming;
    Drive(*keys, Left, !steering && Held(Left) && Shown(keys->leftBtn));
    Drive(*keys, Right, !steering && Held(Right) && Shown(keys->rightBtn));
    Drive(*keys, Jump, !arrowsSteer && Held(Jump) && Shown(keys->jumpBtn));
    Drive(*keys, Climb, !arrowsSteer && Held(Climb) && Shown(keys->climbBtn));
    Drive(*keys, SwitchHero, Held(SwitchHero) && Shown(keys->switchBtn));
    Drive(*keys, Remote, Held(Remote) && Shown(keys->triggerRemoteObj));
    if (zoom && keys->isZooming) {
        float x = lookX, y = lookY;
        if (steering) {
            x += float(int(Held(Right)) - int(Held(Left)));
            y += float(int(Held(PanUp)) - int(Held(PanDown)));
        }
        x = std::clamp(x, -1.0f, 1.0f);
        y = std::clamp(y, -1.0f, 1.0f);
        keys->DragTo(keys->defaultZoomPos + engine::Vector2(x, y) * stickReach);
    }
    // A walk key held through a pause of the controls (a death, a camera tutorial) walks
    // again once they are back, as a finger pressing anew would.
    if (held[Left] && !keys->isLeftDown() && keys->isActive) keys->OnLeftDown();
    if (held[Right] && !keys->isRightDown() && keys->isActive) keys->OnRightDown();
}

void ControlKeys::Drive(OnScreenKeyHandler& keys, Action action, bool down) {
    if (down == held[action]) return;
    held[action] = down;
    if (down)
        Press(keys, action);
    else
        Release(keys, action);
}

void ControlKeys::Press(OnScreenKeyHandler& keys, Action action) {
    switch (action) {
    case Left:
        keys.OnLeftDown();
        break;
    case Right:
        keys.OnRightDown();
        break;
    case Jump:
        keys.JumpDown();
        break;
    case Climb:
        keys.OnClimbDown();
        break;
    case SwitchHero:
        keys.Switch();
        break;
    case Remote:
        keys.TriggerBtn();
        break;
    case Zoom:
        keys.Zoom(engine::PointerEventData{});
        // The stick's rest: deflections are measured from here.
        if (keys.isZooming) keys.DragTo(keys.defaultZoomPos);
        break;
    default:
        break;
    }
}

void ControlKeys::Release(OnScreenKeyHandler& keys, Action action) {
    switch (action) {
    case Left:
        keys.LeftUp();
        break;
    case Right:
        keys.RightUp();
        break;
    case Climb:
        keys.OnClimbUp();
        break;
    case Zoom:
        keys.ReleaseZoom();
        break;
    default:
        break;
    }
}

void ControlKeys::ReleaseAll() {
    OnScreenKeyHandler* keys = Handler();
    for (int a = 0; a < Count; ++a) {
        if (!held[size_t(a)]) continue;
        held[size_t(a)] = false;
        if (keys) Release(*keys, Action(a));
    }
}

void ControlKeys::OnDisable() {
    ReleaseAll();
}

} // namespace game
