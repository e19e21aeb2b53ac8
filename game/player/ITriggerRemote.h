#pragma once

#include <memory>

namespace engine {
class Sprite;
}

namespace game {

// An object the selected hero can work from the controls' context button (a lever, a hiding
// door) while standing at it.
class ITriggerRemote {
public:
    virtual ~ITriggerRemote() = default;
    // The button was pressed: switch the object.
    virtual void CallTriggerEvent() = 0;
    // Whether the object is switched on now.
    virtual bool IsTriggered() = 0;
    // The object's own icon for the button in its current state; none: the button shows the
    // pointing hand and is tinted by the on/off colours instead.
    virtual std::shared_ptr<const engine::Sprite> GetRemoteSprite() = 0;
};

} // namespace game
