#pragma once

namespace engine {

class GameObject;

// Components that want to know when particles hit: a component on the object whose collider
// a particle hit gets the emitting system's object; a component on the emitting system's
// object gets the object that was hit. At most once per pair per frame.
class IParticleCollisionReceiver {
public:
    virtual ~IParticleCollisionReceiver() = default;
    virtual void OnParticleCollision(GameObject& other) = 0;
};

} // namespace engine
