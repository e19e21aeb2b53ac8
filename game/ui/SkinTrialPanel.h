#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace engine {
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

class ItemList;

// After a tenth level won: a random ad skin the player lacks, to try for three minutes for an
// ad.
class SkinTrialPanel : public Panel, public engine::LastWinsSingleton<SkinTrialPanel> {
public:
    engine::Ref<engine::SkeletonGraphic> blueAnim;
    engine::Ref<engine::SkeletonGraphic> redAnim;
    // The catalogue; the scene's one when not set.
    engine::Ref<ItemList> itemList;
    engine::AudioClipPtr rewardSFX;
    engine::Ref<engine::Text> skipText;
    int skin = -1;

    static void Describe(engine::ComponentTypeBuilder<SkinTrialPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    // False, and closed, when every ad skin is owned.
    bool SetUp();
    void OnTry();
};

} // namespace game
