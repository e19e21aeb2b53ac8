#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Singleton.h"
#include "engine/core/Vector3.h"
#include "engine/render/Sprite.h"
#include "game/economy/PrizeInfo.h"
#include "game/ui/Panel.h"

#include <memory>
#include <vector>

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

class RandomCrateButton;

// The crate screen: shuffled prizes in closed crates, three keys to open three, three more
// keys for each rewarded ad until every crate is open; closing it leads to the win result.
class RandomCratePanel : public Panel, public engine::LastWinsSingleton<RandomCratePanel> {
public:
    static constexpr int kKeysPerSet = 3;

    // The prizes; the last one is the best.
    std::vector<PrizeInfo> prizeInfos;
    std::vector<engine::Ref<RandomCrateButton>> buttons;
    std::vector<engine::Ref<engine::Image>> keys;
    engine::Ref<engine::GameObject> keyObj;
    engine::Ref<engine::GameObject> openMoreBtn;
    engine::Ref<engine::GameObject> skipObj;
    engine::Ref<engine::GameObject> closeObj;
    engine::Ref<engine::Text> totalKeyText;
    engine::Ref<engine::Text> bestPrizeText;
    engine::Ref<engine::SkeletonGraphic> anim;
    std::vector<engine::AudioClipPtr> openSFXs;
    engine::AudioClipPtr keySFX;
    std::shared_ptr<const engine::Sprite> icon;

    int totalKey = kKeysPerSet;
    int totalOpen = 0;
    int count = 0;
    bool didUseAd = false;
    engine::Color defaultColor = engine::Color::White();
    engine::Vector3 defaultScale{1, 1, 1};
    // What the level earned, shown by the win result that follows.
    long earnedCoin = 0;
    long earnedGem = 0;

    static void Describe(engine::ComponentTypeBuilder<RandomCratePanel>& b);

    void PostInit() override;
    void OnDestroy() override;
    void OnEnable() override;

    // Opens the screen after a win that earned `coins` and `gems`.
    void Open(long coins, long gems);
    void SetUp();
    bool OnSelect(RandomCrateButton& button);
    // The more-keys button: a rewarded ad.
    void SelectMore();
    // What the ad pays: a new set of keys.
    void MoreKeys();
    void SetKey(int total);
    void Deactive() override;

    // Crates that hold a prize (the others are hidden).
    int Crates() const { return crates; }

private:
    engine::Sequence DoShowKey(engine::Ref<engine::Image> key, int index);
    int crates = 0;
};

} // namespace game
