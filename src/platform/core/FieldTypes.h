/*
 * Turns a C++ member type into a runtime descriptor that tells which kind of field it is and how
 * to copy or walk it through untyped pointers. FieldTypeOf picks the kind at compile time; for
 * enums, arrays, references and records it also stores a function or table that leads on to their
 * names, elements, targets or members. The descriptors are function-local statics built on first
 * use, so their addresses stay valid for later callers. An enum joins in through the
 * PellmoorEnumInfo overload that the macros define.
 */
#pragma once
// The field types that editor fields may have. Include this in the .cpp that
// defines a type's Reflect function. References (Ref) and event lists are
// recognised by their declarations alone; their headers come with the
// members that use them.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector3Int.h"
#include "platform/math/Vector4.h"

namespace Pellmoor::Platform {

class GameObject;
class Component;
// An incomplete EventList is enough for the is_base_of test below; the member type being tested
// must be complete.
class EventList;
template <class T> class Ref;

// Declares an editor enum and its value names in one table: the values are
// 0, 1, 2 … in order and each is named by its identifier in content.
//     PELLMOOR_ENUM(ImageType, Simple, Sliced, Filled)
// Place it in the enum's namespace; for an enum nested in a class use
// PELLMOOR_NESTED_ENUM inside the class. A value may spell out its number
// (Count = 3) as long as the numbers run 0, 1, 2 ….
#define PELLMOOR_ENUM(E, ...)                                                   \
    enum class E : int32_t { __VA_ARGS__ };                                      \
    inline const ::Pellmoor::Platform::EnumInfo* PellmoorEnumInfo(E*) {          \
        static const ::Pellmoor::Platform::EnumInfo info =                       \
            ::Pellmoor::Platform::EnumInfo::FromList(#E, #__VA_ARGS__);          \
        return &info;                                                            \
    }
// The friend is found by argument-dependent lookup through E*, because the enclosing class is
// associated with its nested enum. A static member function would not be found by the unqualified
// call in FieldTypeOf.
#define PELLMOOR_NESTED_ENUM(E, ...)                                            \
    enum class E : int32_t { __VA_ARGS__ };                                      \
    friend const ::Pellmoor::Platform::EnumInfo* PellmoorEnumInfo(E*) {          \
        static const ::Pellmoor::Platform::EnumInfo info =                       \
            ::Pellmoor::Platform::EnumInfo::FromList(#E, #__VA_ARGS__);          \
        return &info;                                                            \
    }
// For an enum whose content names are not its identifiers (names[i] names
// value i); declare the enum itself beside it.
#define PELLMOOR_ENUM_NAMES(E, ...)                                             \
    inline const ::Pellmoor::Platform::EnumInfo* PellmoorEnumInfo(E*) {          \
        static const ::Pellmoor::Platform::EnumInfo info{#E, {__VA_ARGS__}};     \
        return &info;                                                            \
    }
// The enum must be declared earlier in the class, since the friend's signature already names it.
#define PELLMOOR_NESTED_ENUM_NAMES(E, ...)                                      \
    friend const ::Pellmoor::Platform::EnumInfo* PellmoorEnumInfo(E*) {          \
        static const ::Pellmoor::Platform::EnumInfo info{#E, {__VA_ARGS__}};     \
        return &info;                                                            \
    }

namespace Detail {
// Matches vectors with the default allocator and exposes their element type; a vector with another
// allocator falls through to the primary template.
template <class T> struct IsVector : std::false_type {};
template <class E> struct IsVector<std::vector<E>> : std::true_type { using Element = E; };
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
// True for an enum whose PellmoorEnumInfo overload is visible. An enum without one ends at the
// static_assert in FieldTypeOf.
template <class E>
concept HasEnumInfo = std::is_enum_v<E> && requires(E* e) { PellmoorEnumInfo(e); };

// Copies through M's own assignment operator, so strings and vectors copy their contents. Both
// pointers must refer to live M objects, as nothing here can check the type.
template <class M>
void Assign(void* dst, const void* src) {
    *static_cast<M*>(dst) = *static_cast<const M*>(src);
}

// Builds the table through which untyped code reads, sets and clears a Ref<T>. Ref must be fully
// defined wherever this is instantiated.
template <class T>
const RefOps& RefOpsOf() {
    static const RefOps ops = [] {
        RefOps o{};
        o.get = [](const void* r) -> Object* { return static_cast<const Ref<T>*>(r)->get(); };
        o.set = [](void* r, Object* obj) -> bool {
            // A null object counts as a successful assignment and empties the reference.
            if (!obj) {
                static_cast<Ref<T>*>(r)->reset();
                return true;
            }
            // The runtime check also works when T is an interface that does not derive from
            // Object. On a mismatch the reference keeps its old target and the caller gets false.
            T* typed = dynamic_cast<T*>(obj);
            if (!typed) return false;
            *static_cast<Ref<T>*>(r) = Ref<T>(typed);
            return true;
        };
        o.clear = [](void* r) { static_cast<Ref<T>*>(r)->reset(); };
        // A target without StaticTypeName is treated as an interface: it has no TypeInfo, so users
        // of typeInfo must expect null.
        if constexpr (requires { T::StaticTypeName; }) {
            o.typeName = T::StaticTypeName;
            // Looked up when called, not while this table is built. Types that refer to each other
            // would otherwise risk re-entering a static that is still being initialised, which is
            // undefined.
            o.typeInfo = []() -> const TypeInfo* { return &TypeOf<T>(); };
        } else {
            o.typeName = "interface";
            o.typeInfo = []() -> const TypeInfo* { return nullptr; };
        }
        o.target = RefTarget::Any;
        return o;
    }();
    return ops;
}
}  // namespace Detail

// Gives the one descriptor for M. For example, std::vector<int32_t> yields kind Array, and its
// element function returns the descriptor of kind Int; nested vectors recurse the same way.
template <class M>
const FieldType& FieldTypeOf() {
    static const FieldType type = [] {
        FieldType t{};
        t.assign = &Detail::Assign<M>;
        // The scalar and maths tests need an exact type match and the first hit wins, so a
        // uint32_t member does not pass as Int but fails to compile.
        if constexpr (std::is_same_v<M, bool>) t.kind = FieldKind::Bool;
        else if constexpr (std::is_same_v<M, int32_t>) t.kind = FieldKind::Int;
        else if constexpr (std::is_same_v<M, int64_t>) t.kind = FieldKind::Int64;
        else if constexpr (std::is_same_v<M, float>) t.kind = FieldKind::Float;
        else if constexpr (std::is_same_v<M, double>) t.kind = FieldKind::Double;
        else if constexpr (std::is_same_v<M, std::string>) t.kind = FieldKind::String;
        else if constexpr (std::is_same_v<M, Vector2>) t.kind = FieldKind::Vector2;
        else if constexpr (std::is_same_v<M, Vector3>) t.kind = FieldKind::Vector3;
        else if constexpr (std::is_same_v<M, Vector4>) t.kind = FieldKind::Vector4;
        else if constexpr (std::is_same_v<M, Vector2Int>) t.kind = FieldKind::Vector2Int;
        else if constexpr (std::is_same_v<M, Vector3Int>) t.kind = FieldKind::Vector3Int;
        else if constexpr (std::is_same_v<M, Quaternion>) t.kind = FieldKind::Quaternion;
        else if constexpr (std::is_same_v<M, Color>) t.kind = FieldKind::Color;
        else if constexpr (std::is_same_v<M, AnimationCurve>) t.kind = FieldKind::Curve;
        else if constexpr (std::is_base_of_v<EventList, M>) t.kind = FieldKind::Event;
        else if constexpr (Detail::HasEnumInfo<M>) {
            // Stops an enum declared by hand with a smaller base, such as uint8_t, from being
            // handled as a 32-bit value.
            static_assert(sizeof(M) == sizeof(int32_t), "editor enums are 32-bit");
            t.kind = FieldKind::Enum;
            // The null pointer merely selects the overload by type; the macros' functions never
            // read it.
            t.enumInfo = []() { return PellmoorEnumInfo(static_cast<M*>(nullptr)); };
        } else if constexpr (Detail::IsVector<M>::value) {
            using E = typename Detail::IsVector<M>::Element;
            // Size, resize, element address and element type, in that order. The index is not
            // checked, and a resize may invalidate element addresses obtained before.
            // std::vector<bool> does not compile here, because its elements have no address of
            // their own.
            static const ArrayOps ops{
                [](const void* a) { return static_cast<const M*>(a)->size(); },
                [](void* a, size_t n) { static_cast<M*>(a)->resize(n); },
                [](void* a, size_t i) -> void* { return &(*static_cast<M*>(a))[i]; },
                []() -> const FieldType& { return FieldTypeOf<E>(); }};
            t.kind = FieldKind::Array;
            t.array = &ops;
        } else if constexpr (Detail::IsRef<M>::value) {
            t.kind = FieldKind::Ref;
            t.ref = &Detail::RefOpsOf<typename Detail::IsRef<M>::Target>();
        } else if constexpr (Detail::HasReflect<M>) {
            // Reached after the other tests, so a type derived from EventList becomes an Event
            // even if it also has a Reflect function.
            t.kind = FieldKind::Record;
            t.record = []() -> const TypeInfo* { return &TypeOf<M>(); };
        } else {
            // The condition depends on M, so it fails when an unsupported type is instantiated and
            // not when the template is merely parsed.
            static_assert(sizeof(M) == 0, "this field type cannot be an editor field");
        }
        return t;
    }();
    return type;
}

}  // namespace Pellmoor::Platform
