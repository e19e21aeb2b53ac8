#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/base/ColorType.h"

#include <memory>
#include <vector>

namespace engine {
class BoxCollider2D;
class Collider2D;
class GameObject;
class Sprite;
class SpriteRenderer;
class Transform;
} // namespace engine

namespace game {

class TriggerableObject;

// A card reader: a hero or a box pressing it while a key card is carried uses the card up and
// switches on, for good, the objects of its colour under the same parent.
class LeverButton : public engine::Component {
public:
    ColorType type = ColorType::Red;
    engine::Ref<engine::Transform> buttonTransform;
    std::vector<engine::Ref<TriggerableObject>> triggerListenners;
    // Index 0 is the pressed look.
    std::vector<std::shared_ptr<const engine::Sprite>> buttonSprites;
    engine::Ref<engine::SpriteRenderer> buttonSR;
    engine::Ref<engine::Collider2D> lastObj;
    engine::AudioClipPtr pressSFX;
    engine::AudioClipPtr releaseSFX;
    engine::Ref<engine::BoxCollider2D> bc;
    float timeShowEffect = 0.5f;
    engine::Ref<engine::GameObject> effect;
    bool isTriggered = false;

    static void Describe(engine::ComponentTypeBuilder<LeverButton>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    // Switches the collider off and on so that contacts are reported again.
    void ClearTrigger();

private:
    engine::Sequence DoShowEffect();
    engine::SequenceHandle effectSequence;
};

} // namespace game
