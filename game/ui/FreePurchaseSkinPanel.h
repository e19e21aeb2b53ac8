#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

class ItemList;

// After a tenth level won: a random coin skin the player lacks, free for an ad. It costs no
// purchase: the coin price of the next one stays where it was.
class FreePurchaseSkinPanel : public Panel,
                              public engine::LastWinsSingleton<FreePurchaseSkinPanel> {
public:
    engine::Ref<engine::SkeletonGraphic> blueAnim;
    engine::Ref<engine::SkeletonGraphic> redAnim;
    // The catalogue; the scene's one when not set.
    engine::Ref<ItemList> itemList;
    engine::AudioClipPtr rewardSFX;
    engine::Ref<engine::GameObject> getBtn;
    engine::Ref<engine::GameObject> skipBtn;
    engine::Ref<engine::Text> skipText;
    int skin = -1;

    static void Describe(engine::ComponentTypeBuilder<FreePurchaseSkinPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    // False, and closed, when every coin skin is owned.
    bool SetUp();
    void Claim();
    void OnClaim();
};

} // namespace game
