#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventBinding.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class Animator;
}

namespace game {

// A clickable prop of a level that shows its press: held, its animator's "isHolding" is on;
// let go, a short tap (under 0.3 s) also fires "Click", and `callback` runs either way.
// Inert under a message or no-internet panel, and once the level is done.
class Button2D2 : public engine::Component,
                  public engine::IWorldPointerHandler,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    engine::EventBinding callback;
    engine::Ref<engine::Animator> anim;
    bool isDown = false;
    float timer = 0;

    // A hold at least this long is no tap: no "Click".
    static constexpr float kTapTime = 0.3f;

    static void Describe(engine::ComponentTypeBuilder<Button2D2>& b);

    void Start() override;
    void Update() override;

    void Press();
    void Release();

    void OnPointerPressWorld(const engine::PointerEventData& data) override;
    void OnPointerReleaseWorld(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
};

} // namespace game
