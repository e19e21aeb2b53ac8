#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

#include <array>

namespace game {

class OnScreenKeyHandler;

// Keyboard and game-controller bindings of the on-screen controls: each key calls the same
// operation as the widget it stands for, and only while that widget is shown. Arrows or A/D
// walk, Space/W/Up jump, S/Down climb, Tab switches, E works the context button, and Z held
// turns the arrows into the zoom stick. On a pad: the d-pad or left stick walks (down climbs),
// A jumps, X or Y works the remote, either shoulder switches, and the right stick's button held
// turns the d-pad into the zoom stick; B stays the back key, as everywhere in the game.
class ControlKeys : public engine::Component {
public:
    // The overlay it drives; none: the one on this object, else the running one.
    engine::Ref<OnScreenKeyHandler> handler;
    // How far (canvas units) the stick is pushed while Z and an arrow are held.
    float stickReach = 80;

    static void Describe(engine::ComponentTypeBuilder<ControlKeys>& b);

    void Update() override;
    void OnDisable() override;

    // The actions, each a key group that is down while any of its keys is held.
    enum Action {
        Left,
        Right,
        Jump,
        Climb,
        SwitchHero,
        Remote,
        Zoom,
        PanUp,
        PanDown,
        // A pad's right stick: looks around as the zoom stick does, while the left one walks.
        LookLeft,
        LookRight,
        LookUp,
        LookDown,
        Count
    };

private:
    OnScreenKeyHandler* Handler() const;
    // Presses and releases `action` as its keys and widget say.
    void Drive(OnScreenKeyHandler& keys, Action action, bool down);
    void Press(OnScreenKeyHandler& keys, Action action);
    void Release(OnScreenKeyHandler& keys, Action action);
    void ReleaseAll();

    std::array<bool, Count> held{};
};

} // namespace game
