#pragma once

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// What a shot (a camera's bullet, a trap's arrow) does to what it struck: a living hero dies
// "die", and the death is named after the shot's parent, the camera or the trap that fired it.
void KillHeroShotBy(engine::GameObject* struck, const engine::Transform& shot);

} // namespace game
