#pragma once

namespace engine {

// A part of the engine that takes its turn in the frame (physics, input, animation, render).
// The core drives these hooks and knows nothing else of them.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Once per physics step, after every FixedUpdate: step the world, dispatch contacts.
    virtual void PhysicsStep(float) {}
    virtual void Input() {}
    // After Update and the sequences: tweens.
    virtual void AfterUpdate() {}
    virtual void Animate() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // The platform backgrounded or restored the app; lost or regained focus.
    virtual void ApplicationPause(bool) {}
    virtual void ApplicationFocus(bool) {}
    // Lower runs first within a hook.
    virtual int Order() const { return 0; }
};

} // namespace engine
