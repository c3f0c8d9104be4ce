#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Pellmoor::Platform {

class Object;
class TypeInfo;
struct FieldType;

// What a field holds, as far as loading, copying and printing care.
enum class FieldKind {
    Bool,
    Int,
    Int64,
    Float,
    Double,
    String,
    Enum,
    Vector2,
    Vector3,
    Vector4,
    Vector2Int,
    Vector3Int,
    Quaternion,
    Color,
    Curve,
    Array,
    Record,
    Ref,
    Event,
};

// Names of an enum's values; value i is named names[i].
struct EnumInfo {
    std::string typeName;
    std::vector<std::string> names;
    int FindValue(std::string_view name) const;  // -1 when unknown
    std::string NameOf(int value) const;         // the number as text when unknown
    // From the enumerator list as written ("A, B = 1, C"): the identifiers.
    static EnumInfo FromList(const char* typeName, std::string_view list);
};

struct ArrayOps {
    size_t (*size)(const void* array);
    void (*resize)(void* array, size_t count);
    void* (*at)(void* array, size_t index);
    const FieldType& (*element)();
};

// Where a reference may point: an object of the document being loaded, a
// component of one, or a settings asset / template found by name.
enum class RefTarget { GameObject, Component, Asset, Any };

struct RefOps {
    Object* (*get)(const void* ref);
    // Stores `object` if it is of the referenced type; false otherwise.
    bool (*set)(void* ref, Object* object);
    void (*clear)(void* ref);
    RefTarget target;
    const char* typeName;
    // The referenced type's own type info, when it is an engine object type.
    const TypeInfo* (*typeInfo)();
};

struct FieldType {
    FieldKind kind;
    void (*assign)(void* dst, const void* src);
    const ArrayOps* array = nullptr;
    const TypeInfo* (*record)() = nullptr;
    const RefOps* ref = nullptr;
    const EnumInfo* (*enumInfo)() = nullptr;
};

struct FieldInfo {
    std::string name;
    const FieldType* type;
    // owner -> field; the owner is an Object* for object types and a pointer
    // to the record itself for records.
    std::function<void*(void*)> address;
    bool runtime = false;                 // leading underscore: not copied, not loaded
    // A reference the owner cannot work without (TypeBuilder::Required):
    // content that leaves it empty or names nothing is reported at load.
    bool required = false;
    // The sane range of a number field (TypeBuilder::Range): content outside
    // it is refused at load with the file and the field named.
    bool hasRange = false;
    double min = 0;
    double max = 0;
};

// A call argument for editor-wired callbacks.
struct CallArg {
    enum class Kind { None, Bool, Int, Float, String, Object } kind = Kind::None;
    bool b = false;
    long long i = 0;
    double f = 0;
    std::string s;
    Object* o = nullptr;
};

struct MethodInfo {
    std::string name;
    CallArg::Kind argument;
    std::function<void(void* self, const CallArg& arg)> call;  // self is an Object*
};

enum : uint8_t { HookFixedUpdate = 1, HookUpdate = 2, HookLateUpdate = 4 };
// The contact hooks, one bit each (TypeInfo::contactHooks).
enum : uint8_t {
    HookTriggerEnter = 1,
    HookTriggerStay = 2,
    HookTriggerExit = 4,
    HookCollisionEnter = 8,
    HookCollisionStay = 16,
    HookCollisionExit = 32,
};

// Run-time description of a type: its name, base, how to make one, its
// editor fields and the operations that callbacks may bind to.
class TypeInfo {
public:
    std::string name;
    std::string sourceFile;                    // the header that declares the type
    const TypeInfo* base = nullptr;
    Object* (*create)() = nullptr;             // null for abstract types and records
    // Calls `use` with a default-made record of this type (records only).
    void (*withRecord)(void (*use)(void* record, void* context), void* context) = nullptr;
    std::vector<FieldInfo> fields;             // own fields, base fields are on `base`
    std::vector<MethodInfo> methods;
    int executionOrder = 0;
    // Which per-frame hooks (HookFixedUpdate, HookUpdate, HookLateUpdate) the
    // type overrides; the world only walks behaviours that have the hook.
    uint8_t hooks = 0xFF;
    // Which contact hooks (HookTriggerEnter ... HookCollisionExit) the type
    // overrides: contacts are sent only to behaviours that listen. Types
    // that are no behaviour have none.
    uint8_t contactHooks = 0;
    bool isComponent = false;
    bool isAsset = false;

    // This type or one derived from it. Registered types answer from their
    // chain of bases at once; others walk it.
    bool IsA(const TypeInfo& other) const {
        const int d = other._depth;
        if (d >= 0 && _depth >= 0 && d < kChainSlots) return d <= _depth && _chain[d] == &other;
        return WalkIsA(other);
    }
    const MethodInfo* FindMethod(std::string_view method) const;
    const FieldInfo* FindField(std::string_view field) const;
    // Every field including the bases', base first.
    void ForEachField(const std::function<void(const FieldInfo&)>& fn) const;

    static const TypeInfo* Find(std::string_view name);
    // Every registered type, by name.
    static std::vector<const TypeInfo*> All();
    // Registers the type under its name; its base must be set (and
    // registered) by then. A second type under a name already taken throws
    // std::logic_error naming both declarations: content names types, so
    // two of one name would make one of them unreachable.
    static void Register(TypeInfo* info);

private:
    static constexpr int kChainSlots = 12;
    bool WalkIsA(const TypeInfo& other) const;
    int _depth = -1;                            // bases above this type, once registered
    const TypeInfo* _chain[kChainSlots] = {};   // _chain[k]: the base k steps below the root
};

template <class T> const TypeInfo& TypeOf();
template <class M> const FieldType& FieldTypeOf();

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class M>
    TypeBuilder& Field(const char* name, M T::*member) {
        FieldInfo f;
        f.name = name;
        f.type = &FieldTypeOf<M>();
        f.address = [member](void* owner) -> void* { return &(Self(owner)->*member); };
        f.runtime = name[0] == '_';
        _info.fields.push_back(std::move(f));
        return *this;
    }
    // Marks the reference field declared last as one the type cannot work
    // without.
    TypeBuilder& Required() {
        _info.fields.back().required = true;
        return *this;
    }
    // Limits the number field declared last to [min, max].
    TypeBuilder& Range(double min, double max) {
        FieldInfo& f = _info.fields.back();
        f.hasRange = true;
        f.min = min;
        f.max = max;
        return *this;
    }
    TypeBuilder& Method(const char* name, void (T::*method)()) {
        _info.methods.push_back({name, CallArg::Kind::None,
                                 [method](void* self, const CallArg&) { (Self(self)->*method)(); }});
        return *this;
    }
    TypeBuilder& Method(const char* name, void (T::*method)(bool)) {
        _info.methods.push_back({name, CallArg::Kind::Bool,
                                 [method](void* self, const CallArg& a) { (Self(self)->*method)(a.b); }});
        return *this;
    }
    TypeBuilder& Method(const char* name, void (T::*method)(int)) {
        _info.methods.push_back({name, CallArg::Kind::Int, [method](void* self, const CallArg& a) {
                                     (Self(self)->*method)(static_cast<int>(a.i));
                                 }});
        return *this;
    }
    TypeBuilder& Method(const char* name, void (T::*method)(float)) {
        _info.methods.push_back({name, CallArg::Kind::Float, [method](void* self, const CallArg& a) {
                                     (Self(self)->*method)(static_cast<float>(a.f));
                                 }});
        return *this;
    }
    TypeBuilder& Method(const char* name, void (T::*method)(const std::string&)) {
        _info.methods.push_back({name, CallArg::Kind::String,
                                 [method](void* self, const CallArg& a) { (Self(self)->*method)(a.s); }});
        return *this;
    }
    template <class O>
    TypeBuilder& Method(const char* name, void (T::*method)(O*)) {
        _info.methods.push_back({name, CallArg::Kind::Object, [method](void* self, const CallArg& a) {
                                     (Self(self)->*method)(dynamic_cast<O*>(a.o));
                                 }});
        return *this;
    }
    TypeBuilder& ExecutionOrder(int order) {
        _info.executionOrder = order;
        return *this;
    }

private:
    // Owners of object types are passed as Object*, records as themselves.
    static T* Self(void* owner) {
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(static_cast<Object*>(owner));
        else
            return static_cast<T*>(owner);
    }
    TypeInfo& _info;
};

// Names a field once: .PELLMOOR_FIELD(speed) in a Reflect function is
// .PELLMOOR_FIELD(speed). PELLMOOR_FIELD_AS gives the content name
// of a member whose code name differs (a private _speed shown as "speed").
#define PELLMOOR_FIELD(member) Field(#member, &ThisObjectType::member)
#define PELLMOOR_FIELD_AS(name, member) Field(name, &ThisObjectType::member)

// Declares a record: a plain struct with editor fields, held by value in an
// object's field (no Object, no registry handle). Place it in the struct
// beside its Reflect declaration.
#define PELLMOOR_RECORD(Type)                                                  \
    using ThisObjectType = Type;                                                \
    static constexpr const char* StaticTypeName = #Type;                        \
    static constexpr const char* StaticSourceFile = __FILE__;

namespace Detail {
// The type declares itself (PELLMOOR_OBJECT / PELLMOOR_RECORD) rather than
// inheriting its base's declaration, which would give it the base's name.
template <class T>
concept DeclaresItself = requires { typename T::ThisObjectType; } && std::is_same_v<typename T::ThisObjectType, T>;
template <class T>
concept HasReflect = requires(TypeBuilder<T>& b) { T::Reflect(b); };
template <class T>
concept HasBase = requires { typename T::Base; } && !std::is_same_v<typename T::Base, T>;
template <class T>
concept IsObjectType = std::is_base_of_v<Object, T>;
// A hook counts as overridden unless &T::Hook still names the root
// behaviour's own declaration of it (behaviours name their root
// BehaviourRoot); one overridden in a base in between counts. (A hook that
// is overloaded or hidden counts as used.)
#define PELLMOOR_USES_HOOK(T, hook)                                                          \
    [] {                                                                                     \
        if constexpr (requires { &T::hook; })                                                \
            return !std::is_same_v<decltype(&T::hook), decltype(&T::BehaviourRoot::hook)>; \
        else                                                                                 \
            return true;                                                                     \
    }()
// The per-frame hooks the type overrides.
template <class T>
uint8_t HookMask() {
    uint8_t m = 0;
    if (PELLMOOR_USES_HOOK(T, FixedUpdate)) m |= HookFixedUpdate;
    if (PELLMOOR_USES_HOOK(T, Update)) m |= HookUpdate;
    if (PELLMOOR_USES_HOOK(T, LateUpdate)) m |= HookLateUpdate;
    return m;
}
// The contact hooks the type overrides.
template <class T>
uint8_t ContactHookMask() {
    uint8_t m = 0;
    if (PELLMOOR_USES_HOOK(T, OnTriggerEnter)) m |= HookTriggerEnter;
    if (PELLMOOR_USES_HOOK(T, OnTriggerStay)) m |= HookTriggerStay;
    if (PELLMOOR_USES_HOOK(T, OnTriggerExit)) m |= HookTriggerExit;
    if (PELLMOOR_USES_HOOK(T, OnCollisionEnter)) m |= HookCollisionEnter;
    if (PELLMOOR_USES_HOOK(T, OnCollisionStay)) m |= HookCollisionStay;
    if (PELLMOOR_USES_HOOK(T, OnCollisionExit)) m |= HookCollisionExit;
    return m;
}
#undef PELLMOOR_USES_HOOK
// What TypeOf<T> knows of T, handed to BuildType.
struct TypeRecipe {
    const char* name = nullptr;
    const char* sourceFile = nullptr;
    bool isObject = false;
    const TypeInfo& (*base)() = nullptr;
    Object* (*create)() = nullptr;
    void (*withRecord)(void (*use)(void* record, void* context), void* context) = nullptr;
    void (*reflect)(TypeInfo& info) = nullptr;
    uint8_t hooks = 0xFF;
    uint8_t contactHooks = 0;
};
// Builds, registers (object types) and fills the type info.
const TypeInfo* BuildType(const TypeRecipe& recipe);
// The declaring header, from the source root ("src/match/Coin.h").
void SetSourceFile(TypeInfo& info, const char* file);
bool IsComponentBase(const TypeInfo& info);
bool IsAssetBase(const TypeInfo& info);
}  // namespace Detail

// The type info of T, built on first use from T's static Reflect function
// (when it has one) and registered under T's name.
template <class T>
const TypeInfo& TypeOf() {
    static_assert(Detail::DeclaresItself<T> || std::is_same_v<T, Object>,
                  "declare the type with PELLMOOR_OBJECT (or PELLMOOR_RECORD for a record)");
    // Only what must know T is written here, as plain function pointers;
    // the building is ordinary code (Detail::BuildType), so a header that
    // declares a type costs its includers next to nothing to compile.
    static const TypeInfo* info = [] {
        Detail::TypeRecipe r;
        r.name = T::StaticTypeName;
        r.sourceFile = T::StaticSourceFile;
        if constexpr (Detail::IsObjectType<T>) {
            r.isObject = true;
            if constexpr (Detail::HasBase<T>) r.base = &TypeOf<typename T::Base>;
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                r.create = []() -> Object* { return new T(); };
        } else if constexpr (std::is_default_constructible_v<T>) {
            r.withRecord = [](void (*use)(void*, void*), void* context) {
                T value{};
                use(&value, context);
            };
        }
        if constexpr (requires { typename T::BehaviourRoot; }) {
            r.hooks = Detail::HookMask<T>();
            r.contactHooks = Detail::ContactHookMask<T>();
        }
        if constexpr (Detail::HasReflect<T>)
            r.reflect = [](TypeInfo& i) {
                TypeBuilder<T> builder(i);
                T::Reflect(builder);
            };
        return Detail::BuildType(r);
    }();
    return *info;
}

}  // namespace Pellmoor::Platform
