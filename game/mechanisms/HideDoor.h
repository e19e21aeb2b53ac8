#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/player/ITriggerRemote.h"

#include <cstdint>
#include <memory>

namespace engine {
class Collider2D;
class GameObject;
class Sprite;
} // namespace engine

namespace game {

class PlayerController;

// A hiding place for one hero: from the context button the hero steps in (out of sight, only
// its eyes peek out) and out again.
class HideDoor : public engine::Component, public ITriggerRemote {
public:
    // The id of the hero that may hide here.
    int type = 0;
    engine::Ref<engine::GameObject> eyeObj;
    uint32_t playerMask = 0;
    std::shared_ptr<const engine::Sprite> onSprite;
    std::shared_ptr<const engine::Sprite> offSprite;
    bool isHide = false;
    engine::Ref<PlayerController> player;

    static void Describe(engine::ComponentTypeBuilder<HideDoor>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    void CallTriggerEvent() override;
    bool IsTriggered() override { return !isHide; }
    std::shared_ptr<const engine::Sprite> GetRemoteSprite() override;
};

} // namespace game
