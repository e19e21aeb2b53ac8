#pragma once

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueList = std::vector<Value>;
using ValueRecord = std::vector<std::pair<std::string, Value>>;

// A reference written in content as a path inside the file ("Door/Leaf"), optionally naming a
// component type ("Door/Leaf:SpriteRenderer"). The loader turns it into an ObjectId.
struct ObjectPath {
    std::string path;
    bool operator==(const ObjectPath&) const = default;
};

// A loosely typed field value: what content holds and what cloning copies. Numbers convert
// freely between int and float; references are object ids (live) or paths (unresolved).
class Value {
public:
    using Storage =
        std::variant<std::monostate, bool, int64_t, double, std::string, Vector2, Vector3, Color,
                     Quaternion, ObjectId, ObjectPath, ValueList, ValueRecord>;

    Value() = default;
    Value(bool v) : storage(v) {}
    Value(int v) : storage(int64_t(v)) {}
    Value(int64_t v) : storage(v) {}
    Value(float v) : storage(double(v)) {}
    Value(double v) : storage(v) {}
    Value(const char* v) : storage(std::string(v)) {}
    Value(std::string v) : storage(std::move(v)) {}
    Value(Vector2 v) : storage(v) {}
    Value(Vector3 v) : storage(v) {}
    Value(Color v) : storage(v) {}
    Value(Quaternion v) : storage(v) {}
    Value(ObjectId v) : storage(v) {}
    Value(ObjectPath v) : storage(std::move(v)) {}
    Value(ValueList v) : storage(std::move(v)) {}
    Value(ValueRecord v) : storage(std::move(v)) {}

    bool IsNone() const { return std::holds_alternative<std::monostate>(storage); }
    bool IsNumber() const { return Is<int64_t>() || Is<double>(); }
    template <typename T> bool Is() const { return std::holds_alternative<T>(storage); }
    template <typename T> const T* As() const { return std::get_if<T>(&storage); }
    template <typename T> T* As() { return std::get_if<T>(&storage); }

    // Numeric reads accept either number kind (and bools as 0/1); false when not a number.
    bool ToDouble(double& out) const;
    // A field of record values: the value named `key`, or null.
    const Value* Find(const std::string& key) const;

    // Short description of the kind, for log lines ("text", "number", "list", ...).
    const char* KindName() const;

    Storage storage;
};

} // namespace engine
