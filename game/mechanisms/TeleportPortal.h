#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

// One of a pair of portals: a hero or a box walking into it is hidden, placed at the other
// portal's `teleportPoint`, and shown there once that portal is on screen (the camera follows
// the hero there). A portal facing the same way as its pair turns arrivals around; a box comes
// out with a push away from the portal. The portal's mouth faces against its scale x.
class TeleportPortal : public engine::Component {
public:
    engine::Ref<TeleportPortal> other;
    engine::Ref<engine::Transform> teleportPoint;
    engine::AudioClipPtr sfx;
    // Game time of the last arrival, stamped when it is hidden here and again when it shows.
    double last = -1e9;
    bool isVisible = false;

    // A portal sends nothing on within this long of its last arrival.
    static constexpr double kLock = 0.7;
    static constexpr float kShowDelay = 0.2f;
    static constexpr float kBoxPush = 30;

    static void Describe(engine::ComponentTypeBuilder<TeleportPortal>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    // Takes `object` in: hidden now, shown at the exit point when this portal is seen.
    void Receive(engine::GameObject& object);

private:
    engine::Sequence DoReceive(engine::Ref<engine::GameObject> object);
};

} // namespace game
