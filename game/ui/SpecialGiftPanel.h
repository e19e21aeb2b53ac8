#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/base/GiftType.h"
#include "game/ui/Panel.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class SubPanel;

// One gift for a rewarded ad, opened by a gift box in a level or as a random gift. Game time
// stands still while it shows; every way it goes away (closed, hidden, deactivated) lets it run
// again, so the game can never stay frozen under it.
class SpecialGiftPanel : public Panel, public engine::LastWinsSingleton<SpecialGiftPanel> {
public:
    // The gifts' sub-panels in GiftType order.
    std::vector<engine::Ref<SubPanel>> objs;
    engine::Ref<engine::GameObject> closeBtn;

    engine::Ref<engine::GameObject> giftBox;
    int last = -1;
    double lastTime = -1;

    static void Describe(engine::ComponentTypeBuilder<SpecialGiftPanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    void SetUp(GiftType type);
    // A random gift other than the last one, at most once per "TimeBetweenPopup" seconds of
    // game time.
    void SetUp();
    void SetGiftBox(engine::GameObject* box);
    void HideGiftBox();
    void ActiveClose();
    void Hide() override;
    void Deactive() override;
    void OnDisable() override;

    // The analytics names of `type`'s show and success events, by where the gift came from.
    std::string ShowEvent(GiftType type) const;
    std::string SuccessEvent(GiftType type) const;
    // A claim button of gift `type`: a rewarded ad, and on its success `grant`, then the panel
    // closes, the box goes and the success is logged. A failed ad, or one that pays after the
    // offer closed, grants nothing.
    void Offer(GiftType type, std::function<void()> grant);
    // Where a gift's effects start: the box in the level, or the panel.
    engine::Transform* Source() const;

private:
    void Freeze();
    void Unfreeze();
    bool freezing = false;
};

} // namespace game
