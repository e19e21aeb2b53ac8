#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/base/GameMode.h"
#include "game/ui/Panel.h"

#include <memory>
#include <vector>

namespace engine {
class Image;
class Sprite;
class Text;
} // namespace engine

namespace game {

// A challenge mode has opened (or opened more levels): play it now, or go on with the normal
// levels. The back key does not close it: the player chooses.
class NewChallengePanel : public Panel, public engine::LastWinsSingleton<NewChallengePanel> {
public:
    GameMode currentMode = GameMode::Dungeon;
    engine::Ref<engine::Text> modeText;
    engine::Ref<engine::Text> messageText;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::Image> previewImg;
    // One per challenge mode, index mode - 1.
    std::vector<std::shared_ptr<const engine::Sprite>> previewSprites;
    engine::AudioClipPtr clip;

    static void Describe(engine::ComponentTypeBuilder<NewChallengePanel>& b);

    void PostInit() override;
    void OnDestroy() override;
    void OnBack() override {}

    void SetUp(GameMode mode);
    void PlayNow();
    void ContinueNormalMode();
};

} // namespace game
