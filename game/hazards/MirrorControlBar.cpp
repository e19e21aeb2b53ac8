/*
 * Turns the x position of a pushed bar into a mirror's angle. Start measures the rail once, so
 * ends that move later are not followed. Each physics step then clamps the bar to that span and
 * hands its fraction to the mirror.
 */
#include "game/hazards/MirrorControlBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/hazards/RotateMirror.h"

#include <algorithm>
#include <cmath>

namespace game {

void MirrorControlBar::Describe(engine::ComponentTypeBuilder<MirrorControlBar>& b) {
    ENGINE_FIELDS(b, barRB, rotateMirror, left, right);
    ENGINE_STATE(b, min, max, length, isActive);
}

void MirrorControlBar::Start() {
    engine::Transform* from = left.Get();
    engine::Transform* to = right.Get();
    if (!from || !to || !barRB) {
        engine::Log::Warning("MirrorControlBar ", gameObject->name,
                             ": no bar or no rail ends; the mirror is not turned");
        return;
    }
    min = from->Position().x;
    max = to->Position().x;
    if (max < min) {
        engine::Log::Warning("MirrorControlBar ", gameObject->name,
                             ": its right end is left of its left end; the two are swapped");
        std::swap(min, max);
    }
    length = max - min;
    if (!(length > 0))
        engine::Log::Warning("MirrorControlBar ", gameObject->name,
                             ": its rail has no length; the bar is held and the mirror stays");
}

float MirrorControlBar::Fraction(float x) const {
    // On a rail from x = 2 to x = 6, a bar at 3 gives 0.25, which RotateMirror turns into 45
    // degrees.
    return length > 0 ? (x - min) / length : 0;
}

void MirrorControlBar::FixedUpdate() {
    engine::Rigidbody2D* body = barRB.Get();
    // The rail ends are tested again because Start leaves min and max at 0 without them, and the
    // clamp would then drag the bar to x = 0.
    if (!isActive || !body || !left || !right) return;
    engine::Vector2 at = body->Position();
    float x = std::clamp(at.x, min, max);
    // Written only when the bar has left the rail, so within it physics alone moves the bar.
    if (x != at.x) body->SetPosition({x, at.y});
    if (length <= 0) return;
    if (RotateMirror* mirror = rotateMirror.Get()) mirror->Rotate(Fraction(x));
}

} // namespace game
