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
class Sprite;
class SpriteRenderer;
} // namespace engine

namespace game {

class Ladder;

// A floor button that holds the ladders of its colour (under the same parent) out while a hero
// or a box stands on it. Buttons of one colour under that parent are linked: pressing one
// presses them all, and each holds the ladders.
class LadderButton : public engine::Component {
public:
    // Only a button's very first press waits this long.
    static constexpr float kFirstPressDelay = 0.12f;

    ColorType type = ColorType::Red;
    std::vector<engine::Ref<Ladder>> triggerListenners;
    std::vector<engine::Ref<LadderButton>> otherButtons;
    std::shared_ptr<const engine::Sprite> buttonON;
    std::shared_ptr<const engine::Sprite> buttonOff;
    engine::Ref<engine::SpriteRenderer> main;
    engine::Ref<engine::SpriteRenderer> buttonSR;
    engine::Ref<engine::Collider2D> lastObj;
    engine::AudioClipPtr pressSFX;
    engine::AudioClipPtr releaseSFX;
    engine::Ref<engine::BoxCollider2D> bc;
    bool isTriggered = false;
    bool isCalled = false;

    static void Describe(engine::ComponentTypeBuilder<LadderButton>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    // Pressed by `other` (a hero or a box), as by a contact.
    void Press(engine::Collider2D& other);
    // Let go by `other`, the object holding it.
    void Release(engine::Collider2D& other);

private:
    engine::Sequence DoActive(engine::Ref<engine::Collider2D> other);
    void Show(const std::shared_ptr<const engine::Sprite>& sprite);

    engine::SequenceHandle pressSequence;
};

} // namespace game
