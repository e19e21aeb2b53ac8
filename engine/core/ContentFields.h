#pragma once

#include <type_traits>

// A component type's fields, state and methods are declared in its Describe by member name, each
// written once:
//
//     void Door::Describe(ComponentTypeBuilder<Door>& b) {
//         ENGINE_FIELDS(b, id, doorOpenSFX, doorSprites); // content sets these
//         ENGINE_STATE(b, isTriggered);                   // only a clone copies these
//         ENGINE_METHODS(b, Open, Close);                 // event bindings call these
//     }
//
// A renamed member keeps loading old content with b.FieldAlias("oldName", "newName"); a renamed
// type with b.TypeAlias("OldName"). A record (RecordTraits.h) lists its fields the same way.
#define ENGINE_FIELDS(builder, ...)                                                                \
    (builder) ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_FIELD, builder, __VA_ARGS__)
#define ENGINE_STATE(builder, ...)                                                                 \
    (builder) ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_STATE, builder, __VA_ARGS__)
#define ENGINE_METHODS(builder, ...)                                                               \
    (builder) ENGINE_DETAIL_FOR_EACH(ENGINE_DETAIL_METHOD, builder, __VA_ARGS__)

#define ENGINE_DETAIL_OWNER(builder) std::remove_reference_t<decltype(builder)>::Type
#define ENGINE_DETAIL_FIELD(builder, member)                                                       \
    .AddField(#member, &ENGINE_DETAIL_OWNER(builder)::member)
#define ENGINE_DETAIL_STATE(builder, member)                                                       \
    .AddState(#member, &ENGINE_DETAIL_OWNER(builder)::member)
#define ENGINE_DETAIL_METHOD(builder, member)                                                      \
    .AddMethod(#member, &ENGINE_DETAIL_OWNER(builder)::member)
// Applies `macro(fixed, item)` to each item (up to 256 of them): each rescan of the expansion takes
// one more step.
#define ENGINE_DETAIL_FOR_EACH(macro, fixed, ...)                                                  \
    __VA_OPT__(ENGINE_DETAIL_EXPAND(ENGINE_DETAIL_FOR_EACH_STEP(macro, fixed, __VA_ARGS__)))
#define ENGINE_DETAIL_FOR_EACH_STEP(macro, fixed, item, ...)                                       \
    macro(fixed, item)                                                                             \
        __VA_OPT__(ENGINE_DETAIL_FOR_EACH_AGAIN ENGINE_DETAIL_PARENS(macro, fixed, __VA_ARGS__))
#define ENGINE_DETAIL_FOR_EACH_AGAIN() ENGINE_DETAIL_FOR_EACH_STEP
#define ENGINE_DETAIL_PARENS ()
#define ENGINE_DETAIL_EXPAND(...)                                                                  \
    ENGINE_DETAIL_EXPAND4(                                                                         \
        ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(ENGINE_DETAIL_EXPAND4(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND4(...)                                                                 \
    ENGINE_DETAIL_EXPAND3(                                                                         \
        ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(ENGINE_DETAIL_EXPAND3(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND3(...)                                                                 \
    ENGINE_DETAIL_EXPAND2(                                                                         \
        ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(ENGINE_DETAIL_EXPAND2(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND2(...)                                                                 \
    ENGINE_DETAIL_EXPAND1(                                                                         \
        ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(ENGINE_DETAIL_EXPAND1(__VA_ARGS__))))
#define ENGINE_DETAIL_EXPAND1(...) __VA_ARGS__
