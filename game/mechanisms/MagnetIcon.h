#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace game {

// The HUD's coin-magnet countdown: the time left as minutes and seconds.
class MagnetIcon : public engine::Component {
public:
    engine::Ref<engine::Text> timeText;

    static void Describe(engine::ComponentTypeBuilder<MagnetIcon>& b);

    void SetActive(bool active);
    // "Time Out" at 0 or less, else the time as "mm:ss".
    void Count(int totalTime);
    void UpdateTime(int totalTime);

    // 90 -> "01:30", 605 -> "10:05".
    static std::string Format(int totalTime);
};

} // namespace game
