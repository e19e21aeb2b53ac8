/*
 * Converts pointer event data to a record of six named fields and back, with both directions using
 * the same names. The object references are not part of the record.
 */
#include "engine/ui/PointerEvents.h"

namespace engine {

Value ValueTraits<PointerEventData>::ToValue(const PointerEventData& data) {
    ValueRecord record;
    record.reserve(6);
    record.emplace_back("pointerId", data.pointerId);
    record.emplace_back("position", data.position);
    record.emplace_back("delta", data.delta);
    record.emplace_back("pressPosition", data.pressPosition);
    record.emplace_back("pressTime", data.pressTime);
    record.emplace_back("dragging", data.dragging);
    return record;
}

bool ValueTraits<PointerEventData>::FromValue(const Value& v, PointerEventData& out) {
    if (!v.Is<ValueRecord>()) return false;
    // Reading into a fresh value leaves missing fields at their defaults, and out is untouched
    // when v is not a record.
    PointerEventData data;
    if (const Value* f = v.Find("pointerId")) ValueTraits<int>::FromValue(*f, data.pointerId);
    if (const Value* f = v.Find("position")) ValueTraits<Vector2>::FromValue(*f, data.position);
    if (const Value* f = v.Find("delta")) ValueTraits<Vector2>::FromValue(*f, data.delta);
    if (const Value* f = v.Find("pressPosition"))
        ValueTraits<Vector2>::FromValue(*f, data.pressPosition);
    if (const Value* f = v.Find("pressTime")) ValueTraits<double>::FromValue(*f, data.pressTime);
    if (const Value* f = v.Find("dragging")) ValueTraits<bool>::FromValue(*f, data.dragging);
    // The whole struct is replaced, so object references held in out are reset too.
    out = data;
    return true;
}

} // namespace engine
