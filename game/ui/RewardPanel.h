#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/ui/Panel.h"

namespace engine {
class GameObject;
class SkeletonGraphic;
class Text;
class Transform;
} // namespace engine

namespace game {

// The skin reward pop-up: the rescued-prisoner offer (the skin for an ad, or decline), a skin
// granted now, or the notice of a skin another flow gave.
class RewardPanel : public Panel, public engine::LastWinsSingleton<RewardPanel> {
public:
    engine::Ref<engine::SkeletonGraphic> redAnim;
    engine::Ref<engine::SkeletonGraphic> blueAnim;
    engine::AudioClipPtr rewardSFX;
    engine::Ref<engine::GameObject> coinObj;
    // Claim for an ad.
    engine::Ref<engine::GameObject> getBtn;
    engine::Ref<engine::GameObject> skipBtn;
    // Claim for free.
    engine::Ref<engine::GameObject> claimBtn;
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Text> skipText;
    // Where claimed coins fly when no win panel is under this one (none: they do not fly).
    engine::Ref<engine::Transform> coinTarget;
    int skin = -1;
    int coin = -1;

    static void Describe(engine::ComponentTypeBuilder<RewardPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    // The offer: `reward` is the skin (-1: one the player lacks), `ad` whether it costs an ad
    // (the rescued prisoner, the reward meter).
    void SetUp(int reward = -1, bool ad = true);
    // A skin granted now (spin wheel, daily reward); an owned one becomes 1000 coins.
    void SetUpGrant(int skin);
    // A skin already given by another flow.
    void SetUp_Notify(int skin);
    void Claim();
    void OnClaim();
    void Close() override;

private:
    void ShowHeroes(int skinId, const char* animation);
    // Get and skip when the skin costs an ad, else the plain claim; no banner over the panel.
    void ShowButtons(bool ad);
    void Celebrate();
    void ShowCoins();
    void FlyCoins();
    // The first of the heroes' skins the player does not own, or -1.
    int SkinNotOwned() const;
};

} // namespace game
