/*
 * Reads a loosely typed value without throwing: a kind that does not fit gives false or null.
 */
#include "engine/core/Value.h"

namespace engine {

bool Value::ToDouble(double& out) const {
    // Integers beyond 2^53 may be rounded here.
    if (auto* i = As<int64_t>()) {
        out = double(*i);
        return true;
    }
    if (auto* d = As<double>()) {
        out = *d;
        return true;
    }
    if (auto* b = As<bool>()) {
        out = *b ? 1.0 : 0.0;
        return true;
    }
    return false;
}

const Value* Value::Find(const std::string& key) const {
    if (auto* record = As<ValueRecord>()) {
        // With duplicate keys the first wins; the pointer refers into this record.
        for (auto& [name, value] : *record)
            if (name == key) return &value;
    }
    return nullptr;
}

const char* Value::KindName() const {
    // Indexed by variant position, so the order must match Value::Storage.
    static const char* const names[] = {"nothing", "bool",    "integer", "number",   "text",
                                        "vector2", "vector3", "color",   "rotation", "object",
                                        "path",    "list",    "record"};
    return names[storage.index()];
}

} // namespace engine
