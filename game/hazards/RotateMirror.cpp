/*
 * Sets the mirror's rotation outright from a fraction, so repeated calls with one value do not add
 * up.
 */
#include "game/hazards/RotateMirror.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"

namespace game {

void RotateMirror::Describe(engine::ComponentTypeBuilder<RotateMirror>& b) {
    ENGINE_FIELDS(b, axis);
}

void RotateMirror::Awake() {
    _transform = transform;
}

void RotateMirror::Rotate(float delta) {
    // Falls back to the component's own transform if Rotate comes before Awake.
    engine::Transform* mirror = _transform ? _transform : transform;
    mirror->SetRotation(engine::Quaternion::AngleAxis(delta * 180, axis));
}

} // namespace game
