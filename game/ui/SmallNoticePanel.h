#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "game/ui/Panel.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

// The achievement notice: an icon and a line over the game, closed by its own animation or a
// tap, never by the back key.
class SmallNoticePanel : public Panel, public engine::LastWinsSingleton<SmallNoticePanel> {
public:
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> iconImg;
    engine::AudioClipPtr clip;

    static void Describe(engine::ComponentTypeBuilder<SmallNoticePanel>& b);

    // The achievement's icon and the message.
    void SetUp(std::string message, std::shared_ptr<const engine::Sprite> icon);

    void OnBack() override {}
    void Hide() override;
    void Active() override;
    void PostInit() override;
};

} // namespace game
