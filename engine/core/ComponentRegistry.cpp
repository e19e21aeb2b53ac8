/*
 * Maps names to component type infos, which it points to but does not own.
 */
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentTypeInfo*>& Types() {
    // Built on the first call, so types can register during static initialisation in any order.
    static std::map<std::string, ComponentTypeInfo*> types;
    return types;
}
} // namespace

void ComponentRegistry::Add(ComponentTypeInfo& info) {
    // emplace keeps the first entry: the same info again is harmless, a different one is logged
    // and ignored.
    auto [it, added] = Types().emplace(info.name, &info);
    if (!added && it->second != &info) Log::Error("ComponentRegistry: two types named ", info.name);
}

const ComponentTypeInfo* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : it->second;
}

std::vector<const ComponentTypeInfo*> ComponentRegistry::All() {
    std::vector<const ComponentTypeInfo*> all;
    for (auto& [name, info] : Types())
        all.push_back(info);
    return all;
}

} // namespace engine
