#pragma once

#include "engine/core/Component.h"

namespace game {

// Keeps a full-width rectangle clear of a notch: the same inset on the left and the right, so
// the layout stays centred.
class SafeAreaHandler : public engine::Component {
public:
    static void Describe(engine::ComponentTypeBuilder<SafeAreaHandler>& b);

    void Apply();
    void Start() override;
};

} // namespace game
