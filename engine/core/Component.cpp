/*
 * Forwards a component's requests to the current engine and its scheduler, and answers name
 * lookups on component types. With no current engine, these requests reach no scheduler and change
 * only local state, such as the enabled flag or a handle. The name helpers turn a C++ type into
 * the name that TypeInfoOf stores, and the Find functions search the lists filled there.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cxxabi.h>
#include <memory>

namespace engine {

Component::Component() = default;
Component::~Component() = default;

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    // Stored before the checks below, so a component on an inactive object still remembers the
    // choice, though neither engine call is made.
    enabled = value;
    Engine* engine = Engine::Current();
    if (!engine || !gameObject || !gameObject->ActiveInHierarchy() || state.destroying) return;
    if (value)
        engine->EnableComponent(this);
    else
        engine->DisableComponent(this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled && gameObject && gameObject->ActiveInHierarchy();
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    Engine* engine = Engine::Current();
    if (!engine || !gameObject->ActiveInHierarchy() || state.destroying) {
        Log::Warning(TypeName(), ": sequence not started, ", gameObject->name, " is inactive");
        return {};
    }
    return engine->GetScheduler().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceHandle& handle) {
    if (Engine* engine = Engine::Current()) engine->GetScheduler().Stop(handle);
    // Cleared even when no engine is current, so the caller's handle is empty either way.
    handle.Reset();
}

void Component::StopAllSequences() {
    if (Engine* engine = Engine::Current()) engine->GetScheduler().StopAll(*this);
}

void Component::Invoke(std::function<void()> call, float delay, bool realTime) {
    if (Engine* engine = Engine::Current())
        engine->GetScheduler().Invoke(*this, std::move(call), delay, realTime);
}

void Component::CancelInvokes() {
    if (Engine* engine = Engine::Current()) engine->GetScheduler().CancelInvokes(*this);
}

namespace detail {
std::string DemangledName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, or null on failure, hence std::free as the
    // deleter and the raw name as the fallback.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string result = status == 0 && name ? name.get() : type.name();
    if (result.rfind("engine::", 0) == 0) result.erase(0, 8);
    return result;
}

std::string UnqualifiedName(const std::type_info& type) {
    std::string name = DemangledName(type);
    // Past the last "::" outside template arguments.
    int depth = 0;
    // For a::B<c::D>, the first "::" sets start to 3; the one inside the brackets is met at depth
    // 1 and ignored, leaving B<c::D>.
    size_t start = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name.compare(i, 2, "::") == 0) start = i + 2;
    }
    return name.substr(start);
}
} // namespace detail

bool ComponentTypeInfo::IsNamed(std::string_view typeName) const {
    if (typeName == name) return true;
    for (const std::string& alias : aliases)
        if (typeName == alias) return true;
    return false;
}

const FieldInfo* ComponentTypeInfo::FindField(const std::string& fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    // Former names come second, so a field's current name wins over the same word kept as another
    // field's alias.
    for (const auto& f : fields)
        for (const std::string& alias : f.aliases)
            if (alias == fieldName) return &f;
    return nullptr;
}

const MethodInfo* ComponentTypeInfo::FindMethod(const std::string& methodName) const {
    for (const auto& m : methods)
        if (m.name == methodName) return &m;
    return nullptr;
}

} // namespace engine
