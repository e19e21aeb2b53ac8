#pragma once

#include "engine/core/Value.h"
#include "engine/core/ValueTraits.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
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

// A field that content can set by name, and that cloning copies.
struct FieldInfo {
    std::string name;
    std::function<Value(const Component&)> get;
    std::function<bool(Component&, const Value&)> set;
};

// A method that event bindings and animation events can call by name, with none or one
// literal argument. Invoke returns false, without calling, when the argument has the wrong
// kind (a missing argument passes the parameter's default).
struct MethodInfo {
    std::string name;
    bool takesArgument = false;
    std::function<bool(Component&, const Value&)> invoke;
};

// Everything the engine knows of one component type: its name in content, its execution
// priority (lower runs first in every phase), what it overrides, how to make one, its fields.
struct ComponentTypeInfo {
    std::string name;
    int priority = 0;
    uint32_t callbacks = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* FindField(const std::string& fieldName) const;
    const MethodInfo* FindMethod(const std::string& methodName) const;
};

template <typename T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(ComponentTypeInfo& info) : info(info) {}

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

    // `member` may belong to a base class of T, component or not.
    template <typename F, typename B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& Field(const std::string& name,
                                                                 F B::*member) {
        for (auto& f : info.fields)
            if (f.name == name) return *this; // a derived type re-declaring: keep one
        info.fields.push_back({name,
                               [member](const Component& c) {
                                   return ValueTraits<F>::ToValue(static_cast<const T&>(c).*member);
                               },
                               [member](Component& c, const Value& v) {
                                   return ValueTraits<F>::FromValue(v, static_cast<T&>(c).*member);
                               }});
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
                               }});
        return *this;
    }

    ComponentTypeBuilder& Method(const std::string& name, void (T::*method)()) {
        info.methods.push_back({name, false, [method](Component& c, const Value&) {
                                    (static_cast<T&>(c).*method)();
                                    return true;
                                }});
        return *this;
    }

    template <typename A>
    ComponentTypeBuilder& Method(const std::string& name, void (T::*method)(A)) {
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
    ComponentTypeInfo& info;
};

namespace detail {
template <typename T> uint32_t DetectCallbacks();
std::string DemangledName(const std::type_info& type);
} // namespace detail

// The type info of T, built once on first use from T::Describe (if T has one).
template <typename T> const ComponentTypeInfo& TypeInfoOf() {
    static ComponentTypeInfo* info = [] {
        auto* made = new ComponentTypeInfo();
        made->name = detail::DemangledName(typeid(T));
        made->callbacks = detail::DetectCallbacks<T>();
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            made->create = [] { return std::unique_ptr<Component>(new T()); };
        ComponentTypeBuilder<T> builder(*made);
        if constexpr (requires { T::Describe(builder); }) T::Describe(builder);
        return made;
    }();
    return *info;
}

// Content names component types; each type is registered once by name at start-up.
class ComponentRegistry {
public:
    template <typename T> static void Register(const std::string& name) {
        auto& info = const_cast<ComponentTypeInfo&>(TypeInfoOf<T>());
        info.name = name;
        Add(info);
    }
    static const ComponentTypeInfo* Find(const std::string& name);
    static std::vector<const ComponentTypeInfo*> All();

private:
    static void Add(ComponentTypeInfo& info);
};

} // namespace engine
