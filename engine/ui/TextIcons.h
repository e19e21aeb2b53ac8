#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace engine {

class Sprite;

// Names the icons every text without a sheet of its own shows for `<sprite=N>` (a coin, a
// heart, ...), so a scene sets them once in content instead of on each label.
class TextIcons final : public Component {
public:
    std::vector<std::shared_ptr<const Sprite>> sprites;

    static void Describe(ComponentTypeBuilder<TextIcons>& b);

    void Awake() override;
};

} // namespace engine
