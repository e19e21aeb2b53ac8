#pragma once

#include "engine/content/Resources.h"
#include "engine/core/RecordTraits.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>

namespace game {

// What a crate holds. Only cash pays; the other kinds are shown and give nothing.
enum class PrizeType : std::int32_t { Cash = 0, Hat = 1, Skin = 2, Armor = 3, Medkit = 4 };

inline constexpr int kPrizeTypeCount = 5;
inline constexpr const char* kPrizeTypeNames[kPrizeTypeCount] = {"Cash", "Hat", "Skin", "Armor",
                                                                 "Medkit"};

// One crate prize as content writes it: {"type": "Cash", "id": 250, "icon": "sprites/ui/coin"};
// for cash, `id` is the number of coins.
struct PrizeInfo {
    PrizeType type = PrizeType::Cash;
    int id = 0;
    std::shared_ptr<const engine::Sprite> icon;

    static void Describe(engine::RecordBuilder<PrizeInfo>& b) { ENGINE_FIELDS(b, type, id, icon); }
};

} // namespace game

// Content may name the kind ("Cash") as well as number it.
template <> struct engine::EnumNames<game::PrizeType> {
    static constexpr const char* const* names = game::kPrizeTypeNames;
    static constexpr int count = game::kPrizeTypeCount;
};
