#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class Text;
} // namespace engine

namespace game {

// A heart counter (home screen, HUD): the count, and a "+n" / "-1" label that pops up with
// every change. A press opens the shop.
class HeartIcon : public engine::Component {
public:
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::Text> timeText;
    engine::Ref<engine::Text> plusText;
    engine::Ref<engine::GameObject> timePanel;
    engine::Ref<engine::GameObject> moreIcon;
    bool isActive = false;

    static void Describe(engine::ComponentTypeBuilder<HeartIcon>& b);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetUp() {}
    void ShowPlusText(int amount);
    // A press: the shop opens.
    void OpenShop();
    // A press: the heart shop opens.
    void OpenHeartShop();

    // The first heart counter on screen now, where hearts may fly; null for none.
    static HeartIcon* FirstShown();
    // Where hearts fly: `preferred` while it is on screen, else the heart counter that is.
    static engine::Transform* Landing(engine::Transform* preferred);

private:
    void OnUpdate(int total);
    void OnUpdateTime(double seconds);
    void OnAdded(int amount);
    static inline std::vector<HeartIcon*> live;
    bool subscribed = false;
    engine::SequenceHandle popping;
};

} // namespace game
