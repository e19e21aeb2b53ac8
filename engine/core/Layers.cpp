/*
 * Keeps one table of layer names, indexed by layer number, and searches it in either direction. It
 * starts with a few defaults, and SetName replaces single entries.
 */
#include "engine/core/Layers.h"

#include "engine/core/Log.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& Names() {
    // Built on first use; entries not set here, such as 3, stay empty.
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
} // namespace

void Layers::SetName(int layer, const std::string& name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Layers: no layer ", layer, " for ", name);
        return;
    }
    Names()[layer] = name;
}

const std::string& Layers::Name(int layer) {
    // Static, so the returned reference outlives the call.
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

int Layers::FromName(const std::string& name) {
    // An empty name must not match, or it would find the first unnamed layer. For duplicates the
    // lowest number wins.
    for (int i = 0; i < kCount; ++i)
        if (!name.empty() && Names()[i] == name) return i;
    return -1;
}

} // namespace engine
