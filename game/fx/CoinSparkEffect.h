#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "game/fx/EffectAbstract.h"

#include <vector>

namespace engine {
class ParticleSystem;
class Transform;
class WorldText;
} // namespace engine

namespace game {

// The amount pop-up (effect slot 3): a rich text such as "+100" or
// "<size=0.64><color=#FFFFFF>-1<sprite=1>" that shows at a point for 45 frames, then hides.
// `c` is the text's colour while shown.
class CoinSparkEffect : public EffectAbstract {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> otherPS;
    engine::Ref<engine::WorldText> text;
    engine::Transform* _transform = nullptr;
    engine::Color c = engine::Color::White();

    static void Describe(engine::ComponentTypeBuilder<CoinSparkEffect>& b);

    void Awake() override;
    void Update() override;

    using EffectAbstract::Active;
    void Active(engine::Vector3 pos) override;
    // "+" and the amount; a negative amount keeps its own sign.
    void Active(engine::Vector3 pos, int amount) override;
    void Active(engine::Vector3 pos, std::string_view amount) override;
    void Active(engine::GameObject* parent) override;
    void Active(engine::SpriteRenderer* sr) override;
    void Active(engine::Vector3 pos, engine::Color color) override;
    void Active(engine::Vector3 pos, engine::Vector3 direction) override;
    bool IsUsing() const override { return isUsing; }

    // Frames a showing lasts (a phase of pi in 4-degree steps).
    static constexpr int kShowFrames = 45;

    // Frames left of the showing; 0 while none runs.
    int FramesLeft() const { return framesLeft; }
    // The text shows now.
    bool IsShowing() const;

private:
    void Begin(engine::Vector3 pos);
    void StartDisplay();
    // Counted in Update rather than a sequence: a pop-up plays often (every coin) and must not
    // allocate.
    int framesLeft = 0;
};

} // namespace game
