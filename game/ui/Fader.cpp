/*
 * Swings a sprite's opacity up and back down along a sine curve in a single sequence. Fade starts
 * it and ignores calls while one is running. isFull marks the stretch when the cover hides
 * everything, and isFading stays up until the sequence ends or OnDisable cuts it short.
 */
#include "game/ui/Fader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

#include <cmath>

namespace game {

void Fader::Describe(engine::ComponentTypeBuilder<Fader>& b) {
    ENGINE_METHODS(b, Fade);
}

void Fader::Start() {
    ClaimInstance(this);
    image = GetComponent<engine::Graphic>();
    sprite = GetComponent<engine::SpriteRenderer>();
    if (!image && !sprite) engine::Log::Warning("Fader on ", gameObject->name, ": no sprite");
    SetAlpha(0);
    ShowSprite(false);
}

void Fader::OnDestroy() {
    ReleaseInstance(this);
}

void Fader::OnDisable() {
    // Hidden mid-fade: the sequence is gone, so leave the screen uncovered and ready.
    if (!isFading) return;
    isFading = false;
    isFull = false;
    SetAlpha(0);
    ShowSprite(false);
}

void Fader::Fade() {
    if (isFading) return;
    // Checked before isFading is raised: if the sequence could not run, nothing would lower the
    // flag and later calls would return at once.
    if (!gameObject->ActiveInHierarchy()) {
        engine::Log::Warning("Fader on ", gameObject->name, ": hidden, cannot fade");
        return;
    }
    isFading = true;
    ShowSprite(true);
    fading = StartSequence(DoFade());
}

engine::Sequence Fader::DoFade() {
    // The step is per frame, so the duration follows the frame rate. A quarter wave is 12.5 steps,
    // so each loop runs for 13 frames.
    constexpr float step = engine::Mathf::Pi / 25;
    float a = 0;
    for (; a < engine::Mathf::Pi / 2; a += step) {
        SetAlpha(std::sin(a));
        co_await engine::NextFrame();
    }
    // The loop ends at sin(12π/25), about 0.998, so full opacity is set here before isFull is
    // raised.
    SetAlpha(1);
    isFull = true;
    // Real time: a fade over a frozen game must still end.
    co_await engine::WaitRealSeconds(0.1f);
    isFull = false;
    for (a = engine::Mathf::Pi / 2; a < engine::Mathf::Pi; a += step) {
        SetAlpha(std::sin(a));
        co_await engine::NextFrame();
    }
    SetAlpha(0);
    ShowSprite(false);
    isFading = false;
}

float Fader::Alpha() const {
    if (auto* g = image.Get()) return g->Alpha();
    if (auto* s = sprite.Get()) return s->color.a;
    return 0;
}

void Fader::SetAlpha(float alpha) {
    if (auto* g = image.Get()) g->SetAlpha(alpha);
    if (auto* s = sprite.Get()) s->color.a = alpha;
}

void Fader::ShowSprite(bool shown) {
    if (auto* g = image.Get()) g->SetEnabled(shown);
    if (auto* s = sprite.Get()) s->SetEnabled(shown);
}

} // namespace game
