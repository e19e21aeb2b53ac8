#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace game {

// A badge that pulses: one beat every 40 frames.
class NoticeIcon : public engine::Component {
public:
    static void Describe(engine::ComponentTypeBuilder<NoticeIcon>& b);

    void Update() override;

private:
    float a = 0;
    engine::Vector3 scale{1, 1, 1}; // computed last frame, applied this one
};

} // namespace game
