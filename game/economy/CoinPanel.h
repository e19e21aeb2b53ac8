#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Text;
class Transform;
} // namespace engine

namespace game {

// A coin counter, or a gem counter with `isGem`: the total, a "+n" label that pops with every
// coin grant or spend, and an icon that pulses whenever a total changes. A press opens the shop.
class CoinPanel : public engine::Component {
public:
    engine::Ref<engine::Text> coinText;
    engine::Ref<engine::Text> plusText;
    engine::Ref<engine::Transform> coinTransform;
    // Persistent counters stay on screen whatever Show and Hide say.
    bool isPersistant = true;
    bool isGem = false;

    static void Describe(engine::ComponentTypeBuilder<CoinPanel>& b);

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void UpdateCoin(const std::string& amount, const std::string& amountGem);
    void OnAdded(int amount);
    void ShowPlusText(int amount);
    void CoinEffect();
    void OpenShop();
    void Show();
    void Hide();
    void Active();
    void Deactive();

    // The first coin (or gem) counter on screen now, where a reward may fly; null for none.
    static CoinPanel* FirstShown(bool gem);
    // Where coins (gems) fly: `preferred` while it is on screen, else the icon of the counter
    // that is.
    static engine::Transform* Landing(engine::Transform* preferred, bool gem);

private:
    // Shrinks the total's font until it fits its box; a 32-bit total never runs out of it.
    void FitNumber();
    engine::Sequence DoEffect();
    engine::Sequence DoShowCoinPS();
    static inline std::vector<CoinPanel*> live;
    bool subscribed = false;
    float baseFontSize = 0;
    engine::SequenceHandle pulsing;
    engine::SequenceHandle popping;
};

} // namespace game
