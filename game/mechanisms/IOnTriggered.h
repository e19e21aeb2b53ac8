#pragma once

namespace engine {
class GameObject;
}

namespace game {

// What a switch calls on the objects it drives. `obj` is the switch's own object (a hero for
// an exit door), so a driven object can tell its activators apart.
class IOnTriggered {
public:
    virtual ~IOnTriggered() = default;
    virtual void OnActivated(engine::GameObject* obj) = 0;
    virtual void OnReleased(engine::GameObject* obj) = 0;
    // The object's resting state: true when it is on while nothing holds it.
    virtual bool IsActive(bool isChange = false) = 0;
    virtual bool IsFan() = 0;
};

} // namespace game
