#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"
#include "game/ui/Panel.h"

#include <memory>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

// The failure screen of a lost choice level: retry (costs a heart), a heart for an ad, a
// skip for an ad; with no heart left only the heart offers.
class ResultPanelFail : public Panel, public engine::LastWinsSingleton<ResultPanelFail> {
public:
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> congratText;
    engine::Ref<engine::Text> challengeLevelText;
    engine::Ref<engine::Text> modeLevelText;
    engine::Ref<engine::Text> levelText2;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> adBtn;
    engine::Ref<engine::GameObject> liveBtn;
    engine::Ref<engine::GameObject> skipBtn;
    engine::Ref<engine::GameObject> retryBtn;
    engine::Ref<engine::GameObject> playNormalBtn;
    engine::Ref<engine::GameObject> normalObj;
    engine::Ref<engine::GameObject> challengeObj;
    engine::Ref<engine::GameObject> heartBtnObj;
    engine::Ref<engine::GameObject> icon;
    engine::Ref<engine::GameObject> retrySmall;
    // Backdrop per mode.
    std::vector<std::shared_ptr<const engine::Sprite>> bgSprites;
    engine::Ref<engine::Image> bgImage;
    engine::Ref<engine::SkeletonGraphic> heroAnim;
    engine::Ref<engine::SkeletonGraphic> titleAnim;
    engine::Ref<engine::GameObject> progressObj;
    bool canClick = false;
    bool canClickAd = true;
    // The level this screen was opened for.
    int level = 1;

    static void Describe(engine::ComponentTypeBuilder<ResultPanelFail>& b);

    void PostInit() override;
    void OnDestroy() override;
    // With a heart left the back key retries; with none it does nothing.
    void OnBack() override;

    void SetUp(int level);
    void Retry();
    // Retry without the single-press guard (hearts changed).
    void UpdateButton();
    // A heart for a rewarded ad.
    void WatchAd();
    // The level skipped for a rewarded ad.
    void FreeGift();
    void OnBuyHeart();
    void RetryNoHeart();
    void PlayNormalMode();
    void Home();

private:
    void RetryOrOfferHearts();
    engine::Sequence DoRetryNoHeart();
};

} // namespace game
