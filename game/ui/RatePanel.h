#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/render/Sprite.h"

#include "game/ui/Panel.h"
#include <memory>

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace game {

// Asks for a store rating after Block level 10: five stars, then Rate (opens the store page at
// five stars) or Later. "Rate" is stored once the player rated, so it is not asked again.
class RatePanel : public Panel, public engine::LastWinsSingleton<RatePanel> {
public:
    engine::Ref<engine::GameObject> ratePanel;
    std::vector<engine::Ref<engine::Image>> starImgs;
    std::shared_ptr<const engine::Sprite> starActiveSprite;
    std::shared_ptr<const engine::Sprite> starDeactiveSprite;
    // The fifth star's inactive look.
    std::shared_ptr<const engine::Sprite> starDeactivesSprite2;
    std::shared_ptr<const engine::Sprite> rateSprite;
    std::shared_ptr<const engine::Sprite> rateDeactiveSprite;
    engine::Color rateColor{1, 1, 1, 1};
    engine::Color rateDeactiveColor{0.6f, 0.6f, 0.6f, 1};
    engine::Ref<engine::Text> rateText;
    engine::Ref<engine::Image> rateBtnImg;
    engine::Ref<engine::Button> rateBtn;
    engine::Ref<engine::GameObject> hand1;
    engine::Ref<engine::GameObject> hand2;
    engine::Ref<engine::GameObject> submitBtn;
    int currentStar = 0;
    // This app's id in the store; its page is where five stars lead.
    std::string appId = "app.twinexit.game";

    static void Describe(engine::ComponentTypeBuilder<RatePanel>& b);

    void PostInit() override;
    void OnDestroy() override;

    void SetUp();
    // Star `index` (0 to 4) pressed; -1: none chosen yet (the rate button cannot be pressed).
    void SetStar(int index);
    void RateNow();
    void Later();

    // The store page of this app.
    std::string StoreUrl() const;
};

} // namespace game
