#pragma once

#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/core/Vector3.h"

namespace game {

// A pointing hand a level moves onto what the player should tap: hidden until SetUp places
// it, hidden again by Hide (a tap level hides it as each attempt starts).
class HandTut : public engine::Component, public engine::LastWinsSingleton<HandTut> {
public:
    static void Describe(engine::ComponentTypeBuilder<HandTut>& b);

    void Start() override;
    void OnDestroy() override;

    // `pos` is in the hand's parent's space.
    void SetUp(engine::Vector3 pos);
    void Hide();
};

} // namespace game
