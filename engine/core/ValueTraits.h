#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Value.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// How a C++ field type converts to and from a Value. FromValue returns false (leaving `out`
// as it was) when the value has the wrong kind; the caller logs it with the field's name.
// Other folders add specialisations for their asset types.
template <typename T, typename Enable = void> struct ValueTraits;

template <> struct ValueTraits<bool> {
    static Value ToValue(bool v) { return v; }
    static bool FromValue(const Value& v, bool& out) {
        if (auto* b = v.As<bool>()) return out = *b, true;
        if (auto* i = v.As<int64_t>()) return out = *i != 0, true;
        return false;
    }
};

// A whole number that fits T; false for fractions, other kinds and numbers out of T's range
// (content may say 1e20 or -5 where an int or an unsigned is wanted).
template <typename T> bool ToIntegral(const Value& v, T& out) {
    if (auto* i = v.As<int64_t>()) {
        if (!std::in_range<T>(*i)) return false;
        out = static_cast<T>(*i);
        return true;
    }
    double d;
    if (!v.ToDouble(d) || !std::isfinite(d)) return false;
    d = std::trunc(d);
    // The bounds as doubles: max+1 is a power of two, exact.
    if (d < double(std::numeric_limits<T>::min()) ||
        d >= 2.0 * double(std::numeric_limits<T>::max() / 2 + 1))
        return false;
    out = static_cast<T>(d);
    return true;
}

template <typename T>
struct ValueTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Value ToValue(T v) { return int64_t(v); }
    static bool FromValue(const Value& v, T& out) { return ToIntegral(v, out); }
};

template <typename T> struct ValueTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Value ToValue(T v) { return double(v); }
    static bool FromValue(const Value& v, T& out) {
        double d;
        if (!v.ToDouble(d)) return false;
        // Beyond the type's range the conversion is undefined; NaN and infinity pass.
        if (std::isfinite(d) && std::abs(d) > double(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(d);
        return true;
    }
};

// Enums are stored by number. A type may give names by specialising EnumNames.
template <typename E> struct EnumNames {
    static constexpr const char* const* names = nullptr;
    static constexpr int count = 0;
};

template <typename T> struct ValueTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static Value ToValue(T v) { return int64_t(v); }
    static bool FromValue(const Value& v, T& out) {
        if (std::underlying_type_t<T> n; ToIntegral(v, n)) return out = static_cast<T>(n), true;
        if (auto* s = v.As<std::string>()) {
            for (int i = 0; i < EnumNames<T>::count; ++i)
                if (*s == EnumNames<T>::names[i]) return out = static_cast<T>(i), true;
        }
        return false;
    }
};

template <> struct ValueTraits<std::string> {
    static Value ToValue(const std::string& v) { return v; }
    static bool FromValue(const Value& v, std::string& out) {
        if (auto* s = v.As<std::string>()) return out = *s, true;
        return false;
    }
};

template <> struct ValueTraits<Vector2> {
    static Value ToValue(Vector2 v) { return v; }
    static bool FromValue(const Value& v, Vector2& out) {
        if (auto* p = v.As<Vector2>()) return out = *p, true;
        if (auto* p = v.As<Vector3>()) return out = {p->x, p->y}, true;
        return false;
    }
};

template <> struct ValueTraits<Vector3> {
    static Value ToValue(Vector3 v) { return v; }
    static bool FromValue(const Value& v, Vector3& out) {
        if (auto* p = v.As<Vector3>()) return out = *p, true;
        if (auto* p = v.As<Vector2>()) return out = {p->x, p->y, 0}, true;
        return false;
    }
};

template <> struct ValueTraits<Color> {
    static Value ToValue(Color v) { return v; }
    static bool FromValue(const Value& v, Color& out) {
        if (auto* c = v.As<Color>()) return out = *c, true;
        if (auto* s = v.As<std::string>()) return Color::FromHex(s->c_str(), out);
        return false;
    }
};

template <> struct ValueTraits<Quaternion> {
    static Value ToValue(Quaternion v) { return v; }
    static bool FromValue(const Value& v, Quaternion& out) {
        if (auto* q = v.As<Quaternion>()) return out = *q, true;
        // Euler degrees, as designers write rotations; a plain number turns about z.
        if (auto* e = v.As<Vector3>()) return out = Quaternion::Euler(*e), true;
        double degrees;
        if (v.IsNumber() && v.ToDouble(degrees))
            return out = Quaternion::Euler(0, 0, float(degrees)), true;
        return false;
    }
};

namespace detail {
// The object a reference value names, as a field that takes objects `accepts` wants reads it: the
// object itself, else its (or, for a component, its object's) first live component `accepts`
// takes, else a component's own object. Null for none or a vanished object; `valid` false when
// the value is no reference or names nothing of the wanted kind. Out of line, so that reading a
// reference field needs no more than this header.
Object* ResolveRef(const Value& v, bool (*accepts)(const Object*), bool& valid);
} // namespace detail

// A reference in content may name an object where a component is wanted (its component of
// that type) or a component where an object is wanted (its object).
template <typename T> struct ValueTraits<Ref<T>> {
    static Value ToValue(const Ref<T>& v) { return v.Id(); }
    static bool FromValue(const Value& v, Ref<T>& out) {
        bool valid = false;
        Object* found = detail::ResolveRef(
            v, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }, valid);
        if (!valid) return false;
        out = found ? Ref<T>(dynamic_cast<T*>(found)) : Ref<T>(nullptr);
        return true;
    }
};

template <typename T> struct ValueTraits<std::vector<T>> {
    static Value ToValue(const std::vector<T>& v) {
        ValueList list;
        list.reserve(v.size());
        for (const auto& item : v)
            list.push_back(ValueTraits<T>::ToValue(item));
        return list;
    }
    static bool FromValue(const Value& v, std::vector<T>& out) {
        auto* list = v.As<ValueList>();
        if (!list) return false;
        std::vector<T> result(list->size());
        for (size_t i = 0; i < list->size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                bool item = false;
                if (!ValueTraits<bool>::FromValue((*list)[i], item)) return false;
                result[i] = item;
            } else if (!ValueTraits<T>::FromValue((*list)[i], result[i])) {
                return false;
            }
        }
        out = std::move(result);
        return true;
    }
};

} // namespace engine
