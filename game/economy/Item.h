#pragma once

#include "engine/content/Resources.h"
#include "engine/core/RecordTraits.h"
#include "engine/render/Sprite.h"

#include <memory>
#include <string>

namespace game {

// One skin of the catalogue as content writes it. The id names the skeleton skins id + "_1" and
// id + "_2" of the two heroes; 0 is the starting skin.
struct Item {
    // How a skin is owned, and the shop tab it sits on.
    static constexpr int kAdSkin = 0;
    static constexpr int kMilestoneSkin = 1;
    static constexpr int kCoinSkin = 2;
    static constexpr int kTypeCount = 3;

    int id = 0;
    int type = kAdSkin;
    // Ads needed for an ad or milestone skin; a coin skin shows it when above 10.
    int price = 0;
    std::shared_ptr<const engine::Sprite> icon;
    std::shared_ptr<const engine::Sprite> disableIcon;
    std::shared_ptr<const engine::Sprite> previewIcon;
    // A milestone skin's unlock level, as decimal text.
    std::string name;
    bool isActive = true;
    bool isSpin = false;
    bool isDailyGift = false;

    static void Describe(engine::RecordBuilder<Item>& b) {
        ENGINE_FIELDS(b, id, type, price, icon, disableIcon, previewIcon, name, isActive, isSpin,
                      isDailyGift);
    }

    // The level of `name`; a name that is not a number reads as a level never reached.
    int UnlockLevel() const;
};

} // namespace game
