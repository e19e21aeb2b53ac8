#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/base/ColorType.h"
#include "game/mechanisms/IOnTriggered.h"

#include <vector>

namespace engine {
class GameObject;
}

namespace game {

// Base of the objects that switches drive. It keeps the switches holding it on, so several may
// hold one object and it turns off only when the last lets go. Subclasses put their behaviour in
// SwitchOn / SwitchOff; one whose resting state is on (IsInverted) gets the two swapped.
class TriggerableObject : public engine::Component, public IOnTriggered {
public:
    ColorType type = ColorType::Red;
    std::vector<engine::Ref<engine::GameObject>> triggerObjs;

    static void Describe(engine::ComponentTypeBuilder<TriggerableObject>& b);

    // An object already holding it is ignored; otherwise it now holds it and the switched-on
    // behaviour starts.
    void OnActivated(engine::GameObject* obj) override;
    // An object not holding it is ignored; when the last one lets go the switched-off
    // behaviour starts.
    void OnReleased(engine::GameObject* obj) override;
    bool IsFan() override { return true; }
    bool IsActive(bool isChange = false) override;

    // Index of `obj` among the holders, or -1.
    int Find(const engine::GameObject* obj) const;
    bool IsTriggered() const { return !triggerObjs.empty(); }

    // What "switched on" and "switched off" do; nothing by default.
    virtual void SwitchOn() {}
    virtual void SwitchOff() {}
    // True when the object rests in its on state, so a switch turns it off.
    virtual bool IsInverted() const { return false; }

private:
    // Holders destroyed while holding (a box that was removed) no longer count.
    void DropGone();
};

} // namespace game
