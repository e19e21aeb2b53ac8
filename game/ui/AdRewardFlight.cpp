/*
 * Plays the collect sound and burst at the button, then hands the reward to the fly-in effect, or
 * grants it on the spot when there is no such effect. The sound and burst come first on both
 * paths.
 */
#include "game/ui/AdRewardFlight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UISpace.h"
#include "game/fx/EffectManager.h"
#include "game/fx/FlyEffect.h"
#include "game/ui/UiHooks.h"

namespace game {

namespace {
constexpr int kCollectBurst = 1;

// The level point under a UI element, where a world effect shows behind it.
engine::Vector3 LevelPointOf(const engine::Transform& t) {
    engine::Vector3 p = t.Position();
    const engine::Canvas* canvas = t.gameObject->GetComponentInParent<engine::Canvas>();
    // Without a canvas there is no screen mapping to undo, so x and y are taken as level
    // coordinates and only the depth is flattened to 0.
    if (!canvas) return {p.x, p.y, 0};
    return engine::UISpace::ScreenToWorld(nullptr,
                                          engine::UISpace::CanvasWorldToScreen(*canvas, p));
}
} // namespace

void FlyAdReward(engine::Transform& button, const engine::AudioClipPtr& collectSFX, int group,
                 engine::Transform* target, int count, bool isCoin, std::function<void()> give) {
    UiHooks::PlayClip(collectSFX, 1);
    if (EffectManager* effects = EffectManager::Instance.Get())
        effects->Play(kCollectBurst, LevelPointOf(button));
    FlyEffect* fly = FlyEffect::Instance.Get();
    if (!fly) {
        engine::Log::Warning("ad reward: no fly-in effect; given at once");
        if (give) give();
        return;
    }
    // From here the effect holds the reward callback; the branch above has returned, so the reward
    // is not given here as well.
    fly->SetUp(group, &button, target, std::move(give), count, isCoin);
}

} // namespace game
