/*
 * Keeps one shared pointing hand that other code reaches through the singleton. Start claims it
 * and OnDestroy releases it.
 */
#include "game/player/HandTut.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

void HandTut::Describe(engine::ComponentTypeBuilder<HandTut>& b) {
    ENGINE_METHODS(b, SetUp, Hide);
}

void HandTut::Start() {
    // Claimed before the object is switched off, so the hidden hand can already be found.
    ClaimInstance(this);
    gameObject->SetActive(false);
}

void HandTut::OnDestroy() {
    ReleaseInstance(this);
}

void HandTut::SetUp(engine::Vector3 pos) {
    transform->SetLocalPosition(pos);
    gameObject->SetActive(true);
}

void HandTut::Hide() {
    gameObject->SetActive(false);
}

} // namespace game
