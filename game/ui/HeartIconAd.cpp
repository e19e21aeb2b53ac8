/*
 * Offers hearts for a rewarded ad and shows how many on up to two labels. Collect asks for the ad;
 * once it is earned, the hearts fly to the target and are handed to HeartManager on arrival, or at
 * once if the offer has gone meanwhile.
 */
#include "game/ui/HeartIconAd.h"

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "game/base/PrefInfo.h"
#include "game/economy/HeartIcon.h"
#include "game/economy/HeartManager.h"
#include "game/economy/PlusLabel.h"
#include "game/fx/SoundManager.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MasterControl.h"
#include "game/ui/AdRewardFlight.h"

#include <string>

namespace game {

namespace {
constexpr int kHeartGroup = 2;
} // namespace

void HeartIconAd::Describe(engine::ComponentTypeBuilder<HeartIconAd>& b) {
    ENGINE_FIELDS(b, collectSFX, sfxs, target, amountHeartText, amountHeart2);
    ENGINE_METHODS(b, Collect);
}

void HeartIconAd::Start() {
    ShowAmount();
}

void HeartIconAd::OnEnable() {
    ShowAmount();
}

// Either label may be unset and is then skipped.
void HeartIconAd::ShowAmount() {
    std::string label = PlusLabel(PrefInfo::Get_MoreHeart(), "");
    if (engine::Text* text = amountHeartText.Get()) text->SetText(label);
    if (engine::WorldText* text = amountHeart2.Get()) text->text = label;
}

void HeartIconAd::Collect() {
    engine::Ref<HeartIconAd> self(this);
    MasterControl::RequestRewardedAd([self](bool earned) {
        HeartIconAd* offer = self.Get();
        if (!earned) return;
        // Read once after the ad, so the flight and the gift use the same number even if the
        // setting changes in between.
        int hearts = PrefInfo::Get_MoreHeart();
        FireBaseManager::Log("REWARDAD_HEARTHOME");
        if (!offer) {
            // Watched, then the offer went: the hearts are still the player's.
            HeartManager::Give(hearts);
            return;
        }
        // Copied because the arrival callback may run after this component is gone; it captures
        // only values, never the offer.
        std::vector<engine::AudioClipPtr> arrival = offer->sfxs;
        FlyAdReward(*offer->transform, offer->collectSFX, kHeartGroup,
                    HeartIcon::Landing(offer->target.Get()), hearts, false, [hearts, arrival] {
                        HeartManager::Give(hearts);
                        SoundManager::PlayRandomSFX(arrival);
                    });
    });
}

} // namespace game
