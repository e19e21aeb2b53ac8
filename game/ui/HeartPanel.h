#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace game {

// The heart shop, opened wherever a heart is needed and none is left: one heart for a
// rewarded ad, or for `heartPrice` coins. At the cap it shows `fullObj` instead of the offers.
// A heart bought over a failed level retries that level.
class HeartPanel : public Panel, public engine::LastWinsSingleton<HeartPanel> {
public:
    engine::Ref<engine::GameObject> fullObj;
    engine::Ref<engine::GameObject> normalObj;
    engine::AudioClipPtr outOfHeartSFX;
    // Coins for one heart; 0 or less: hearts are not sold for coins.
    int heartPrice = 0;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::GameObject> buyBtn;

    static void Describe(engine::ComponentTypeBuilder<HeartPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    void SetUp();
    // For the gates that need a heart: true, with the heart shop opened, when none is left.
    static bool ShowIfOutOfHearts();
    // A heart for a rewarded ad.
    void GetHeart();
    // A heart for `heartPrice` coins, or the not-enough-coins notice.
    void BuyHeart();
    void OnBuyHeart();
    void Deactive() override;

private:
    void OnUpdate(int current);
    void ShowContent(int hearts);
    // A heart arrived: the panel closes, then a failed level retries.
    engine::Sequence DoWait();
    bool listening = false;
    bool listeningForCounters = false;
    engine::SequenceHandle waiting;
};

} // namespace game
