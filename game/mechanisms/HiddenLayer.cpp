/*
 * Covers a secret with a ground shape and fades that shape's alpha as heroes come and go. The
 * trigger callbacks call Restart, which replaces the running fade, held in `c`, with DoReveal or
 * DoHide. Both are DoFade with opposite directions.
 */
#include "game/mechanisms/HiddenLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteShapeRenderer.h"
#include "game/mechanisms/Ground.h"

namespace game {

void HiddenLayer::Describe(engine::ComponentTypeBuilder<HiddenLayer>& b) {
    ENGINE_FIELDS(b, renderer, fillTextures);
}

void HiddenLayer::Start() {
    if (!renderer) renderer = GetComponent<engine::SpriteShapeRenderer>();
    if (engine::SpriteShapeRenderer* shape = renderer.Get())
        shape->color.a = 1;
    else
        engine::Log::Warning("HiddenLayer ", gameObject->name, ": no shape to cover the secret");
    Ground::ApplyLookBelow(fillTextures, *gameObject);
}

float HiddenLayer::Alpha() const {
    const engine::SpriteShapeRenderer* shape = renderer.Get();
    return shape ? shape->color.a : 0;
}

void HiddenLayer::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject->CompareTag("Hero")) Restart(true);
}

void HiddenLayer::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject->CompareTag("Hero")) Restart(false);
}

void HiddenLayer::Restart(bool reveal) {
    if (!renderer) return;
    // Two fades left running would write opposing alphas to the same shape.
    StopSequence(c);
    c = StartSequence(reveal ? DoReveal() : DoHide());
}

engine::Sequence HiddenLayer::DoReveal() {
    return DoFade(-1);
}

engine::Sequence HiddenLayer::DoHide() {
    return DoFade(1);
}

// From the current alpha towards 0 (direction -1) or 1 (+1), then exactly there.
engine::Sequence HiddenLayer::DoFade(float direction) {
    float target = direction < 0 ? 0.0f : 1.0f;
    engine::SpriteShapeRenderer* shape = renderer.Get();
    if (!shape) co_return;
    engine::Color color = shape->color;
    while (direction < 0 ? color.a > target : color.a < target) {
        shape->color = color;
        // At 60 frames a second a step is 3 / 60 = 0.05, so a full fade takes about 20 frames. The
        // last step may overshoot the target; the loop then ends and the exact value is written
        // after it.
        color.a += direction * kFadeRate * engine::Time::DeltaTime();
        co_await engine::NextFrame{};
        // The shape can go away during the wait, so it is fetched anew each frame.
        if (!(shape = renderer.Get())) co_return;
    }
    color.a = target;
    shape->color = color;
}

} // namespace game
