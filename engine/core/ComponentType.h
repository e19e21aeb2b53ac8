#pragma once

#include "engine/core/ContentFields.h"
#include "engine/core/Value.h"
#include "engine/core/ValueTraits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// Which lifecycle calls a type overrides, so that the frame only visits components that care.
enum Callback : uint32_t {
    kCallUpdate = 1 << 0,
    kCallFixedUpdate = 1 << 1,
    kCallLateUpdate = 1 << 2,
    // Contact stays come every physics step per touching pair: only to types that want them.
    kCallTriggerStay = 1 << 3,
    kCallCollisionStay = 1 << 4,
};

// A field that content can set by name, and that cloning copies. Runtime state (what the type
// sets itself while it runs) has the same shape but is only copied, never set from content.
struct FieldInfo {
    std::string name;
    std::function<Value(const Component&)> get;
    std::function<bool(Component&, const Value&)> set;
    std::vector<std::string> aliases; // former names that content may still use
};

// A method that event bindings and animation events can call by name, with none or one
// literal argument. Invoke returns false, without calling, when the argument has the wrong
// kind (a missing argument passes the parameter's default).
struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<bool(Component&, const Value&)> invoke;
};

// Everything the engine knows of one component type: its name in content (the C++ class name,
// without namespaces), former names content may still use, its execution priority (lower runs
// first in every phase), what it overrides, how to make one, its fields, its runtime state.
struct ComponentTypeInfo {
    std::string name;
    std::vector<std::string> aliases;
    int priority = 0;
    uint32_t callbacks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> state;
    std::vector<MethodInfo> methods;

    // By its name or a former one.
    bool IsNamed(std::string_view typeName) const;
    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
};

// Describe lists a type's members with ENGINE_FIELDS, ENGINE_STATE and ENGINE_METHODS
// (ContentFields.h).
template <typename T> class ComponentTypeBuilder {
public:
    using Type = T;

    explicit ComponentTypeBuilder(ComponentTypeInfo& info) : info(info) {}

    // Content written for the type's former name still loads.
    ComponentTypeBuilder& TypeAlias(const std::string& formerName) {
        info.aliases.push_back(formerName);
        return *this;
    }

    // Content written for a field's former name still sets the field.
    ComponentTypeBuilder& FieldAlias(const std::string& formerName, const std::string& fieldName) {
        for (auto& f : info.fields)
            if (f.name == fieldName) f.aliases.push_back(formerName);
        return *this;
    }

    ComponentTypeBuilder& Priority(int priority) {
        info.priority = priority;
        return *this;
    }

    // Takes over a base class's fields and methods, so content sets them on the derived type.
    template <typename Base> ComponentTypeBuilder& Inherit() {
        ComponentTypeBuilder<Base> base(info);
        if constexpr (requires { Base::Describe(base); }) Base::Describe(base);
        return *this;
    }

    // The macros call these; `member` may belong to a base class of T, component or not.
    template <typename F, typename B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& AddField(const char* name,
                                                                    F B::*member) {
        Add(info.fields, name, member);
        return *this;
    }

    template <typename F, typename B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& AddState(const char* name,
                                                                    F B::*member) {
        Add(info.state, name, member);
        return *this;
    }

    // A field behind a getter and setter, for values with side effects when written.
    template <typename F, typename G, typename S>
    ComponentTypeBuilder& Property(const std::string& name, G getter, S setter) {
        for (auto& f : info.fields)
            if (f.name == name) return *this;
        info.fields.push_back({name,
                               [getter](const Component& c) {
                                   return ValueTraits<F>::ToValue(
                                       (static_cast<const T&>(c).*getter)());
                               },
                               [setter](Component& c, const Value& v) {
                                   F value{};
                                   if (!ValueTraits<F>::FromValue(v, value)) return false;
                                   (static_cast<T&>(c).*setter)(value);
                                   return true;
                               },
                               {}});
        return *this;
    }

    template <typename B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& AddMethod(const std::string& name,
                                                                     void (B::*method)()) {
        info.methods.push_back({name, false, [method](Component& c, const Value&) {
                                    (static_cast<T&>(c).*method)();
                                    return true;
                                }});
        return *this;
    }

    template <typename B, typename A>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& AddMethod(const std::string& name,
                                                                     void (B::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info.methods.push_back({name, true, [method](Component& c, const Value& v) {
                                    Arg arg{};
                                    if (!v.IsNone() && !ValueTraits<Arg>::FromValue(v, arg))
                                        return false;
                                    (static_cast<T&>(c).*method)(arg);
                                    return true;
                                }});
        return *this;
    }

private:
    template <typename F, typename B>
    void Add(std::vector<FieldInfo>& list, const char* name, F B::*member) {
        // A derived type re-declaring a base's member: keep one.
        for (const auto* declared : {&info.fields, &info.state})
            for (const auto& f : *declared)
                if (f.name == name) return;
        list.push_back({name,
                        [member](const Component& c) {
                            return ValueTraits<F>::ToValue(static_cast<const T&>(c).*member);
                        },
                        [member](Component& c, const Value& v) {
                            return ValueTraits<F>::FromValue(v, static_cast<T&>(c).*member);
                        },
                        {}});
    }

    ComponentTypeInfo& info;
};

namespace detail {
template <typename T> uint32_t DetectCallbacks();
std::string DemangledName(const std::type_info& type);
// The class name alone, without namespaces or enclosing classes.
std::string UnqualifiedName(const std::type_info& type);
} // namespace detail

// The type info of T, built once on first use from T::Describe (if T has one). Its name is the
// class name, so that code and content name a type the same way, registered or not.
template <typename T> const ComponentTypeInfo& TypeInfoOf() {
    static ComponentTypeInfo* info = [] {
        auto* made = new ComponentTypeInfo();
        made->name = detail::UnqualifiedName(typeid(T));
        made->callbacks = detail::DetectCallbacks<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            made->create = [] { return std::unique_ptr<Component>(new T()); };
        ComponentTypeBuilder<T> builder(*made);
        if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
        return made;
    }();
    return *info;
}

// Content names component types; each type is registered once at start-up, under its name and
// its former names.
class ComponentRegistry {
public:
    template <typename T> static void Register() { Add(TypeInfoOf<T>()); }
    static const ComponentTypeInfo* Find(const std::string& name);
    static std::vector<const ComponentTypeInfo*> All();

private:
    static void Add(const ComponentTypeInfo& info);
};

} // namespace engine
