#pragma once

#include "engine/core/ValueTraits.h"

#include <cstdint>

namespace game {

// The special gifts a gift box (or a random gift) offers.
enum class GiftType : std::int32_t { Coin = 0, Heart = 1, SkinPurchase = 2, SkinVip = 3 };

inline constexpr int kGiftTypeCount = 4;
inline constexpr const char* kGiftTypeNames[kGiftTypeCount] = {"Coin", "Heart", "SkinPurchase",
                                                               "SkinVip"};

inline bool IsGiftType(GiftType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < kGiftTypeCount;
}

} // namespace game

// Content may name the gift ("Heart") as well as number it.
template <> struct engine::EnumNames<game::GiftType> {
    static constexpr const char* const* names = game::kGiftTypeNames;
    static constexpr int count = game::kGiftTypeCount;
};
