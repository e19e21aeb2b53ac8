#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace game {

// Paints a mechanism in the colour and symbol of what it is linked by, so a level designer sets
// only the link (a switch's `type`, a key's or door's `id`, a water's `type`) and the look
// follows. Switches and what they drive take their ColorType's look; keys, doors, hiding places
// and water take their hero's.
class ColorMark : public engine::Component {
public:
    // Drawn in the colour.
    std::vector<engine::Ref<engine::SpriteRenderer>> tinted;
    // Shows the symbol (drawn white on the coloured parts).
    engine::Ref<engine::SpriteRenderer> symbol;

    struct Look {
        engine::Color color;
        std::string symbolName;
    };

    static void Describe(engine::ComponentTypeBuilder<ColorMark>& b);

    void Start() override;

    // The look of the nearest linked mechanism on this object or above it; false when none.
    bool FindLook(Look& out) const;
    // A hero's colour and symbol; -1 is black water, deadly to both.
    static Look HeroLook(int heroId);
    static std::string SymbolPath(const std::string& symbolName);
};

} // namespace game
