#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The 32 object layers and their names. Content and masks may name layers; names are set by
// the game's project settings at start-up ("Default" is layer 0).
class Layers {
public:
    static constexpr int kCount = 32;
    static void SetName(int layer, const std::string& name);
    static const std::string& Name(int layer);
    // -1 when no layer has this name.
    static int FromName(const std::string& name);
    static uint32_t Mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    static constexpr uint32_t kAll = 0xffffffffu;
};

} // namespace engine
