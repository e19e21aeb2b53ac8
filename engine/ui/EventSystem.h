#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/detail/Guard.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;
class GameObject;
class KeyBinding;

// Routes each pointer, at the start of the frame's input: the topmost UI element that takes
// pointers gets its down, drags and up (the up always to the object that got the down, wherever
// the pointer is then), and a click when it lifts over the same object. A press where no UI
// element is goes to the world object under the pointer, as the world picker finds it. Pointers
// are independent: two fingers hold two buttons. Key bindings press widgets the same way.
class EventSystem final : public EngineSystem {
public:
    // After the input system has turned platform events into this frame's pointers.
    static constexpr int kOrder = -900;

    EventSystem();
    ~EventSystem() override;

    // The running engine's event system, made and adopted on first use; null without an engine.
    static EventSystem* Get();

    // Finds the world object under a screen point (the physics collider there, through the
    // main camera), or null. Set by the program once physics and cameras exist.
    using WorldPicker = std::function<GameObject*(Vector2 screen)>;
    void SetWorldPicker(WorldPicker picker) { worldPicker = std::move(picker); }

    // Pixels a pointer must move from its press before it drags.
    float dragThreshold = 10;

    void Input() override;
    int Order() const override { return kOrder; }

    // Whether a UI element takes pointers at this screen point.
    bool IsPointerOverUI(Vector2 screen) const;
    // The object of the topmost UI element taking pointers at a screen point, or null.
    GameObject* UiObjectAt(Vector2 screen) const;
    // The object holding a pointer's press (UI or world), or null.
    GameObject* PressedObject(int pointerId) const;

    // A press and release of `target` as a touch at its centre would make them, for key
    // bindings and automation. The pointer id should be negative (not a finger).
    void PressObject(GameObject* target, int pointerId);
    void ReleaseObject(int pointerId, bool click);

    void AddKeyBinding(KeyBinding* binding);
    void RemoveKeyBinding(KeyBinding* binding);

    // The object from `start` up whose components handle T (null if none).
    template <typename T> static GameObject* FindHandler(GameObject* start);
    // Calls `call` on every enabled component of `target` that implements T; false if none.
    template <typename T, typename F> static bool Execute(GameObject* target, F&& call);

private:
    struct PointerState {
        int id = 0;
        PointerEventData data;
        Ref<GameObject> world;
        Ref<GameObject> simulatedTarget; // key bindings and automation
        bool eligibleForClick = false;
    };

    void Down(PointerState& s, Vector2 position);
    void Move(PointerState& s, Vector2 position);
    void Up(PointerState& s, Vector2 position, bool canceled);
    void Erase(int id);
    PointerState* Find(int id) const;
    // Whether this frame's pointer events look anything up in the UI.
    bool NeedsHitTest() const;

    // Stable addresses: a handler may press or release other pointers while one is routed.
    std::vector<std::unique_ptr<PointerState>> states;
    std::vector<KeyBinding*> bindings;
    std::vector<KeyBinding*> polling;
    WorldPicker worldPicker;
};

template <typename T> GameObject* EventSystem::FindHandler(GameObject* start) {
    for (Transform* t = start ? start->transform : nullptr; t; t = t->Parent())
        for (const auto& c : t->gameObject->Components())
            if (dynamic_cast<T*>(c.get()) && c->IsActiveAndEnabled() && !c->state.destroying)
                return t->gameObject;
    return nullptr;
}

template <typename T, typename F> bool EventSystem::Execute(GameObject* target, F&& call) {
    if (!target) return false;
    Ref<GameObject> alive(target);
    bool any = false;
    // A handler may destroy or hide its object, or add components: walk by index, re-checked.
    for (size_t i = 0; alive && i < target->Components().size(); ++i) {
        Component* c = target->Components()[i].get();
        T* handler = dynamic_cast<T*>(c);
        if (!handler || !c->IsActiveAndEnabled() || c->state.destroying) continue;
        any = true;
        Guarded(*c, "pointer event", [&] { call(*handler); });
    }
    return any;
}

} // namespace engine
