#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/render/SpriteShapeProfile.h"

#include <memory>
#include <vector>

namespace engine {
class Collider2D;
class SpriteShapeRenderer;
} // namespace engine

namespace game {

// A foreground shape over a secret area: it wears the chapter's ground look and fades out
// while a hero is inside its trigger (about 1/3 s), and back in when a hero leaves. Each
// entry or exit restarts the fade from where it is; it keeps no count of the heroes inside.
class HiddenLayer : public engine::Component {
public:
    engine::Ref<engine::SpriteShapeRenderer> renderer;
    // One look per chapter of ten levels, as the ground's.
    std::vector<std::shared_ptr<engine::SpriteShapeProfile>> fillTextures;
    engine::SequenceHandle c;

    // Alpha per second of the fade.
    static constexpr float kFadeRate = 3;

    static void Describe(engine::ComponentTypeBuilder<HiddenLayer>& b);

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

    float Alpha() const;

private:
    engine::Sequence DoReveal();
    engine::Sequence DoHide();
    engine::Sequence DoFade(float direction);
    void Restart(bool reveal);
};

} // namespace game
