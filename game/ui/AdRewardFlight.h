#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>

namespace engine {
class Transform;
}

namespace game {

// What the shop's ad offers do once the ad paid: the collect sound and burst at the button, then
// `count` icons of fly-in group `group` from the button to `target`, and `give` when the first
// one lands (at once when nothing can fly, so the reward never hangs on a picture).
void FlyAdReward(engine::Transform& button, const engine::AudioClipPtr& collectSFX, int group,
                 engine::Transform* target, int count, bool isCoin, std::function<void()> give);

} // namespace game
