#pragma once

#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Base of every behaviour on a game object. The engine alone calls the lifecycle functions:
// Awake when the object first becomes active in the hierarchy, OnEnable/OnDisable as the
// component and its object switch on and off, Start before its first Update or FixedUpdate,
// then Update, FixedUpdate and LateUpdate, contacts after each physics step, OnDestroy before
// removal. Overrides must be public, so the engine can tell which calls a type wants.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    const ComponentTypeInfo& Type() const { return *type; }
    const std::string& TypeName() const { return type->name; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnBecameVisible() {}
    virtual void OnBecameInvisible() {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationFocus(bool) {}

    // Sequences: the body runs at once up to its first wait. Refused (null handle, warning) when
    // the object is not active in the hierarchy. Deactivating or destroying the object ends
    // them for good; disabling the component does not.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(SequenceHandle& handle);
    void StopAllSequences();

    // Calls `call` after `delay` seconds of game time (or real time). Survives StopAllSequences
    // and deactivation; dropped when this component is destroyed.
    void Invoke(std::function<void()> call, float delay, bool realTime = false);
    void CancelInvokes();

    // Shorthands for the same lookups on the object.
    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Engine bookkeeping, not for game code.
    struct State {
        bool awake = false;
        bool enabledCalled = false; // OnEnable ran and OnDisable has not
        bool started = false;
        bool startQueued = false;
        bool destroying = false;
        uint64_t order = 0; // creation sequence: the tie-break after priority
    } state;
    const ComponentTypeInfo* type = nullptr;
    // Set by a subsystem's base types in their constructors, so the subsystem's per-frame
    // walks tell its components apart without dynamic_cast (0: untagged; the UI's tags are
    // in engine/ui/UIKind.h).
    uint8_t kind = 0;

private:
    bool enabled = true;
};

namespace detail {
// A type wants a call when it (or a base below Component) declares the function itself. A
// function it declares but hides from us counts as wanted.
template <typename T> uint32_t DetectCallbacks() {
    uint32_t mask = 0;
    if constexpr (!requires { &T::Update; })
        mask |= kCallUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>)
        mask |= kCallUpdate;
    if constexpr (!requires { &T::FixedUpdate; })
        mask |= kCallFixedUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
        mask |= kCallFixedUpdate;
    if constexpr (!requires { &T::OnTriggerStay2D; })
        mask |= kCallTriggerStay;
    else if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D),
                                       void (Component::*)(Collider2D&)>)
        mask |= kCallTriggerStay;
    if constexpr (!requires { &T::OnCollisionStay2D; })
        mask |= kCallCollisionStay;
    else if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay2D),
                                       void (Component::*)(const Collision2D&)>)
        mask |= kCallCollisionStay;
    if constexpr (!requires { &T::LateUpdate; })
        mask |= kCallLateUpdate;
    else if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
        mask |= kCallLateUpdate;
    return mask;
}
} // namespace detail

} // namespace engine
