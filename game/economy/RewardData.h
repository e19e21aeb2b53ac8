#pragma once

#include "engine/content/Resources.h"
#include "engine/core/RecordTraits.h"
#include "engine/render/Sprite.h"

#include <cstdint>
#include <memory>

namespace game {

// What a reward pays in.
enum class Currency : std::int32_t { Gold = 0, Heart = 1, Skin = 2 };

inline constexpr int kCurrencyCount = 3;
inline constexpr const char* kCurrencyNames[kCurrencyCount] = {"Gold", "Heart", "Skin"};

// One reward of a reward table (daily reward, spin wheel) as content writes it:
// {"amount": 50, "currency": "Gold", "icon": "sprites/ui/coin"}. For a skin, `amount` is the
// skin's id.
struct RewardData {
    int amount = 0;
    Currency currency = Currency::Gold;
    std::shared_ptr<const engine::Sprite> icon;
    // Set by content; nothing reads it.
    int change = 0;

    static void Describe(engine::RecordBuilder<RewardData>& b) {
        ENGINE_FIELDS(b, amount, currency, icon, change);
    }
};

} // namespace game

// Content may name the currency ("Heart") as well as number it.
template <> struct engine::EnumNames<game::Currency> {
    static constexpr const char* const* names = game::kCurrencyNames;
    static constexpr int count = game::kCurrencyCount;
};
