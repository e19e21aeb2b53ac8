#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "game/economy/Item.h"

#include <memory>

namespace engine {
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

// One cell of the skin shop's grid: the skin's icon, its price or state, and the background
// and frame that say whether it is locked, owned or worn.
class ShopButton : public engine::Component {
public:
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Image> panelImg;
    engine::Ref<engine::Image> iconImg;
    engine::Ref<engine::Image> panel2Img;
    // Without icon sprites the cell shows the first hero in the skin, dimmed while locked.
    engine::Ref<engine::SkeletonGraphic> iconAnim;
    std::shared_ptr<const engine::Sprite> lockSprite;
    std::shared_ptr<const engine::Sprite> unlockSprite;
    std::shared_ptr<const engine::Sprite> currentSprite;
    std::shared_ptr<const engine::Sprite> lockPanelSprite;
    std::shared_ptr<const engine::Sprite> unlockPanelSprite;
    std::shared_ptr<const engine::Sprite> currentPanelSprite;
    engine::AudioClipPtr selectSFX;
    engine::AudioClipPtr clickSFX;

    int id = 0;
    int type = 0;
    Item item;
    bool isUnlocked = false;

    static void Describe(engine::ComponentTypeBuilder<ShopButton>& b);

    void SetUp(int skinId, int skinType, const Item& entry);
    // The cell tapped: an owned skin is worn; either way the shop previews it.
    void Preview();
    void SetPreview(bool isPreview);
    void SetSelected(bool isSelected);
    // Owns and wears the skin (a purchase or the last ad).
    void Unlock();
    void OnSelected() {}

    bool IsWorn() const;

private:
    void ShowState(bool current);
};

} // namespace game
