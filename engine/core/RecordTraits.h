#pragma once

#include "engine/core/ContentFields.h"
#include "engine/core/Value.h"
#include "engine/core/ValueTraits.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

// A plain struct that content writes as a record ({"amount": 5, "currency": "coin"}), such as
// an entry of a reward table. The struct lists its fields once:
//
//     struct Reward {
//         int amount = 0;
//         std::string currency;
//         static void Describe(RecordBuilder<Reward>& b) { ENGINE_FIELDS(b, amount, currency); }
//     };
//
// and then has a ValueTraits, so it can be a component field, a list item or a record field.
template <typename T> struct RecordFieldInfo {
    std::string name;
    std::function<Value(const T&)> get;
    std::function<bool(T&, const Value&)> set;
};

template <typename T> class RecordBuilder {
public:
    using Type = T;

    explicit RecordBuilder(std::vector<RecordFieldInfo<T>>& fields) : fields(fields) {}

    // ENGINE_FIELDS calls this.
    template <typename F> RecordBuilder& AddField(const char* name, F T::*member) {
        fields.push_back(
            {name, [member](const T& record) { return ValueTraits<F>::ToValue(record.*member); },
             [member](T& record, const Value& v) {
                 return ValueTraits<F>::FromValue(v, record.*member);
             }});
        return *this;
    }

private:
    std::vector<RecordFieldInfo<T>>& fields;
};

template <typename T>
concept DescribedRecord = requires(RecordBuilder<T>& b) {
    T::Describe(b);
};

// The fields of T, built once from T::Describe.
template <DescribedRecord T> const std::vector<RecordFieldInfo<T>>& RecordFieldsOf() {
    static const std::vector<RecordFieldInfo<T>> fields = [] {
        std::vector<RecordFieldInfo<T>> made;
        RecordBuilder<T> builder(made);
        T::Describe(builder);
        return made;
    }();
    return fields;
}

// Keys left out keep the struct's defaults. A key the struct does not have, or a value of the
// wrong kind, refuses the whole record: the caller logs the field and keeps its default, as for
// any other value, rather than keep half an entry.
template <typename T> struct ValueTraits<T, std::enable_if_t<DescribedRecord<T>>> {
    static Value ToValue(const T& v) {
        ValueRecord record;
        for (const auto& field : RecordFieldsOf<T>())
            record.emplace_back(field.name, field.get(v));
        return record;
    }
    static bool FromValue(const Value& v, T& out) {
        auto* record = v.As<ValueRecord>();
        if (!record) return false;
        T result = out;
        const auto& fields = RecordFieldsOf<T>();
        for (const auto& [key, item] : *record) {
            const RecordFieldInfo<T>* field = nullptr;
            for (const auto& f : fields)
                if (f.name == key) field = &f;
            if (!field || !field->set(result, item)) return false;
        }
        out = std::move(result);
        return true;
    }
};

} // namespace engine
