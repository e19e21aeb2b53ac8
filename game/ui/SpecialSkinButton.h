#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/Item.h"

namespace engine {
class GameObject;
class Image;
class SkeletonGraphic;
class Text;
} // namespace engine

namespace game {

// One row of the special-skin list: an ad skin with its ads watched, or the buttons to wear it.
class SpecialSkinButton : public engine::Component {
public:
    engine::Ref<engine::Text> adCountText;
    engine::Ref<engine::Image> icon;
    // Without icon sprites the row shows the first hero in the skin.
    engine::Ref<engine::SkeletonGraphic> iconAnim;
    engine::Ref<engine::GameObject> adBtn;
    engine::Ref<engine::GameObject> selectBtn;
    engine::Ref<engine::GameObject> selectedBtn;
    engine::Ref<engine::GameObject> comingSoonBtn;
    Item item;

    static void Describe(engine::ComponentTypeBuilder<SpecialSkinButton>& b);

    void SetUp(const Item& entry);
    void Refresh();
    void ShowAd();
    void Select();
};

} // namespace game
