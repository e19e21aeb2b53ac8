/*
 * Binds object layer names to fixed layer indices, so content and masks that use a name depend on
 * this table; indices 3, 6 and 7 are given none here.
 */
#include "game/base/ProjectLayers.h"

#include "engine/core/Layers.h"

namespace game {

void ApplyProjectLayers() {
    using engine::Layers;
    Layers::SetName(0, "Default");
    Layers::SetName(1, "TransparentFX");
    Layers::SetName(2, "Ignore Raycast");
    Layers::SetName(4, "Water");
    Layers::SetName(5, "UI");
    Layers::SetName(8, "Ground");
    Layers::SetName(9, "Player");
    Layers::SetName(10, "Box");
    Layers::SetName(11, "Coin");
    Layers::SetName(12, "Enemy");
    Layers::SetName(13, "Trigger");
}

} // namespace game
