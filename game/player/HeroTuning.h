#pragma once

namespace game {

// How a hero moves, in one place: the values a hero's content sets (by these names, on the
// PlayerController) and the fixed ones beside them.
struct HeroTuning {
    // Run speed, in units a second.
    float moveSpeed = 1;
    // A jump's upward speed, per fixed step.
    float jumpForce = 10;
    // How far the magnet pulls coins.
    float magnetRadius = 4;
    // Climbing speed, per fixed step.
    float ladderSpeed = 2;

    // The probes under the feet (ground) and at the front (a box to push).
    static constexpr float kGroundProbeRadius = 0.15f;
    static constexpr float kPushProbeRadius = 0.05f;
    // A jump still starts this long after walking off an edge.
    static constexpr float kGraceSeconds = 0.1f;
    // No second jump this soon after one.
    static constexpr float kJumpLockSeconds = 0.5f;
    // A hero on a moving carrier keeps up with it, a little ahead.
    static constexpr float kCarrierFactor = 1.075f;
    // The share of the way to the hero a pulled coin moves each step.
    static constexpr float kMagnetPull = 0.1f;
    // A body lying dead (on its back, or on its front) reaches this far from the hero's middle:
    // the head one way, the feet the other; measured for walls this high above the feet.
    static constexpr float kLyingHeadReach = 1.0f;
    static constexpr float kLyingFootReach = 0.42f;
    static constexpr float kLyingProbeHeight = 0.2f;
};

} // namespace game
