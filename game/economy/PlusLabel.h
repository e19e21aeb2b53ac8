#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace game {

// The floating "+n" a counter shows when its total changes: "+3<sprite=1>", "-1<sprite=1>".
std::string PlusLabel(int amount, std::string_view spriteTag);

// The label's pop: it grows in as it fades in, pulses while a phase runs to `pulseEnd`
// (radians, 4 degrees a frame), then swells and fades out. With `collapse` it ends at scale 0
// as well as invisible.
engine::Sequence PopPlusLabel(engine::Ref<engine::Text> label, float pulseEnd, bool collapse);

} // namespace game
