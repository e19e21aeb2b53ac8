#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace engine {
class Graphic;
class SpriteRenderer;
} // namespace engine

namespace game {

// A full-screen black cover that fades in, holds a moment and fades out. Its sprite is the
// Image (on a canvas) or the SpriteRenderer on the same object.
class Fader : public engine::Component, public engine::FirstWinsSingleton<Fader> {
public:
    bool isFading = false;
    // True while the cover is fully black (the moment to swap what is behind it).
    bool isFull = false;

    static void Describe(engine::ComponentTypeBuilder<Fader>& b);

    void Fade();
    float Alpha() const;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Sequence DoFade();
    void SetAlpha(float alpha);
    void ShowSprite(bool shown);

    engine::Ref<engine::Graphic> image;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::SequenceHandle fading;
};

} // namespace game
