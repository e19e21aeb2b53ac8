/*
 * Keeps one ordered list of layer names for the whole program, with a version number that tells
 * callers when an index they cached is stale.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<std::string>& List() {
    static std::vector<std::string> names{"Default"};
    return names;
}
// Starts above 0, leaving 0 free to mean "not looked up yet".
unsigned version = 1;
} // namespace

unsigned SortingLayers::Version() {
    return version;
}

void SortingLayers::SetNames(const std::vector<std::string>& backToFront) {
    std::vector<std::string> names;
    // A repeated name keeps its first place: {A, B, A} ends up as {Default, A, B}.
    for (const std::string& n : backToFront)
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    List() = std::move(names);
    ++version;
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

int SortingLayers::IndexOf(const std::string& name) {
    const auto& names = List();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : int(it - names.begin());
}

int SortingLayers::DefaultIndex() {
    return IndexOf("Default");
}

} // namespace engine
