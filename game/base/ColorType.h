#pragma once

#include "engine/core/Color.h"
#include "engine/core/ValueTraits.h"

#include <cstdint>

namespace game {

// Links a switch to the objects it drives: both carry the same colour and sit under the same
// parent in the level.
enum class ColorType : std::int32_t {
    Red = 0,
    Blue = 1,
    Purple = 2,
    Green = 3,
    Yellow = 4,
    Cyan = 5,
    Orange = 6
};

inline constexpr int kColorTypeCount = 7;
inline constexpr const char* kColorTypeNames[kColorTypeCount] = {
    "Red", "Blue", "Purple", "Green", "Yellow", "Cyan", "Orange"};

// Each colour also has a symbol of its own, so a player who cannot tell the colours apart can
// still match a switch to what it drives. The prefabs draw these shapes.
enum class ColorSymbol { Circle, Square, Triangle, Diamond, Star, Cross, Hexagon };

struct ColorTypeLook {
    engine::Color color;
    ColorSymbol symbol;
    const char* symbolName;
};

// Colours chosen to stay apart from one another on a small screen and from the heroes' red and
// blue only where the colour is the same idea (a red switch is a red switch).
inline ColorTypeLook LookOf(ColorType type) {
    switch (type) {
    case ColorType::Red:
        return {engine::Color(0.90f, 0.22f, 0.20f), ColorSymbol::Circle, "circle"};
    case ColorType::Blue:
        return {engine::Color(0.20f, 0.45f, 0.95f), ColorSymbol::Square, "square"};
    case ColorType::Purple:
        return {engine::Color(0.62f, 0.32f, 0.85f), ColorSymbol::Triangle, "triangle"};
    case ColorType::Green:
        return {engine::Color(0.25f, 0.72f, 0.30f), ColorSymbol::Diamond, "diamond"};
    case ColorType::Yellow:
        return {engine::Color(0.98f, 0.82f, 0.15f), ColorSymbol::Star, "star"};
    case ColorType::Cyan:
        return {engine::Color(0.15f, 0.85f, 0.88f), ColorSymbol::Cross, "cross"};
    case ColorType::Orange:
        return {engine::Color(0.98f, 0.55f, 0.12f), ColorSymbol::Hexagon, "hexagon"};
    }
    return {engine::Color(0.6f, 0.6f, 0.6f), ColorSymbol::Circle, "circle"};
}

inline const char* ColorTypeName(ColorType type) {
    int i = static_cast<int>(type);
    return i >= 0 && i < kColorTypeCount ? kColorTypeNames[i] : "Unknown";
}

} // namespace game

// Content may write a colour by name ("Green") as well as by number.
template <> struct engine::EnumNames<game::ColorType> {
    static constexpr const char* const* names = game::kColorTypeNames;
    static constexpr int count = game::kColorTypeCount;
};
