/*
 * Keeps one process-wide map from component names, current and former, to type infos, which Add
 * fills and Find and All read.
 */
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"

#include <map>

namespace engine {

namespace {
// By name and by former name; All lists each type once, under its name.
std::map<std::string, const ComponentTypeInfo*>& Types() {
    static std::map<std::string, const ComponentTypeInfo*> types;
    return types;
}
} // namespace

void ComponentRegistry::Add(const ComponentTypeInfo& info) {
    auto add = [&info](const std::string& name) {
        auto [it, added] = Types().emplace(name, &info);
        // emplace keeps the first entry, so on a clash the later type is not found by that name;
        // adding the same info again is silent.
        if (!added && it->second != &info) Log::Error("ComponentRegistry: two types named ", name);
    };
    add(info.name);
    for (const std::string& alias : info.aliases)
        add(alias);
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const ComponentTypeInfo*> ComponentRegistry::All() {
    std::vector<const ComponentTypeInfo*> all;
    // Alias entries fail the name test; the result follows the map's sorted order.
    for (auto& [name, info] : Types())
        if (name == info->name) all.push_back(info);
    return all;
}

} // namespace engine
