#pragma once

#include "engine/core/Vector2.h"

namespace engine {

// One point of a collision, as seen by the component receiving the report: the normal points
// from the other collider toward the receiver's own (a box landing on the ground gets (0, 1)).
struct ContactPoint2D {
    Vector2 point;
    Vector2 normal;
    // Impulse along the normal that resolved the contact. In an enter report: the largest of
    // the step in which the contact began (the landing blow); later: that of the last step.
    float normalImpulse = 0;
    float tangentImpulse = 0;
    // Negative when the shapes overlap.
    float separation = 0;
};

} // namespace engine
