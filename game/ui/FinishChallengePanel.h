#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

#include "game/base/GameMode.h"
#include "game/ui/Panel.h"
#include <memory>

#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The last level a challenge mode offers for now is cleared: back to the normal mode.
class FinishChallengePanel : public Panel, public engine::LastWinsSingleton<FinishChallengePanel> {
public:
    engine::AudioClipPtr clip;
    engine::Ref<engine::Image> previewImg;
    // One per challenge mode, index mode - 1.
    std::vector<std::shared_ptr<const engine::Sprite>> previewSprites;
    engine::Ref<engine::Text> modeText;
    engine::Ref<engine::Text> playText;

    static void Describe(engine::ComponentTypeBuilder<FinishChallengePanel>& b);

    void PostInit() override;
    void OnDestroy() override;
    void OnBack() override { PlayNormalLevel(); }

    void SetUp(GameMode mode);
    // Back to the Block level the player is at (the heart shop first with no heart left).
    void PlayNormalLevel();
};

} // namespace game
