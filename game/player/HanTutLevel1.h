#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

// Level 1's hand hint: shown on the first play only (it hides itself once "FirstTutHand" is
// set), and that first showing is counted by analytics with the app's version.
class HanTutLevel1 : public engine::Component {
public:
    static void Describe(engine::ComponentTypeBuilder<HanTutLevel1>& b);

    void Start() override;

    // "Tut_Level1_Version_" and the version with its dots as underscores.
    static std::string EventName(std::string version);
};

} // namespace game
