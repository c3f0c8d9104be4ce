/*
 * Builds run-time type descriptions and answers lookups on them. BuildType turns a recipe into a
 * heap-allocated TypeInfo, links it to its base, registers object types by name, then runs the
 * reflect function to fill in fields and methods. Member lookups climb the base links from the
 * derived type towards the root. A base must be registered before its derived types, or they get
 * no ready-made chain for IsA.
 */
#include "platform/core/TypeInfo.h"

#include <map>
#include <stdexcept>

namespace Pellmoor::Platform {

namespace {
// The function-local static is constructed on first call, so registration during static
// initialisation works in any order of source files.
std::map<std::string, TypeInfo*, std::less<>>& Registry() {
    static std::map<std::string, TypeInfo*, std::less<>> registry;
    return registry;
}
bool ChainHas(const TypeInfo& info, std::string_view name) {
    for (const TypeInfo* t = &info; t; t = t->base)
        if (t->name == name) return true;
    return false;
}
}  // namespace

int EnumInfo::FindValue(std::string_view name) const {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

std::string EnumInfo::NameOf(int value) const {
    if (value >= 0 && static_cast<size_t>(value) < names.size()) return names[static_cast<size_t>(value)];
    return std::to_string(value);
}

// A name's value is its position: "A, B = 1, C" gives A, B, C, so FindValue("C") is 2. Spelled-out
// values are dropped.
EnumInfo EnumInfo::FromList(const char* typeName, std::string_view list) {
    EnumInfo info{typeName, {}};
    const auto isIdent = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    };
    size_t i = 0;
    while (i < list.size()) {
        while (i < list.size() && !isIdent(list[i])) ++i;
        size_t start = i;
        while (i < list.size() && isIdent(list[i])) ++i;
        if (i > start) info.names.emplace_back(list.substr(start, i - start));
        // Skip a spelled-out value up to the next enumerator.
        while (i < list.size() && list[i] != ',') ++i;
    }
    return info;
}

bool TypeInfo::WalkIsA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base)
        if (t == &other) return true;
    return false;
}

// The search starts at this type, so a derived method hides a base one of the same name. The
// result points into the methods vector, so it dangles if that vector reallocates.
const MethodInfo* TypeInfo::FindMethod(std::string_view method) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& m : t->methods)
            if (m.name == method) return &m;
    return nullptr;
}

const FieldInfo* TypeInfo::FindField(std::string_view field) const {
    for (const TypeInfo* t = this; t; t = t->base)
        for (const auto& f : t->fields)
            if (f.name == field) return &f;
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const FieldInfo&)>& fn) const {
    if (base) base->ForEachField(fn);
    for (const auto& f : fields) fn(f);
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeInfo::All() {
    std::vector<const TypeInfo*> all;
    for (const auto& [name, info] : Registry()) all.push_back(info);
    return all;
}

void TypeInfo::Register(TypeInfo* info) {
    auto [it, added] = Registry().emplace(info->name, info);
    if (!added && it->second != info) {
        const auto where = [](const TypeInfo& t) { return t.sourceFile.empty() ? std::string("?") : t.sourceFile; };
        throw std::logic_error("type \"" + info->name + "\" is declared twice (" + where(*it->second) + " and " +
                               where(*info) + "); content could reach only one of them");
    }
    // The chain from the root down to this type, when every base is known
    // and it fits; otherwise IsA walks.
    int depth = 0;
    // A root has depth 0, its direct child 1. With 12 slots, depth 11 is the last that fits;
    // deeper types keep _depth at -1.
    for (const TypeInfo* t = info->base; t; t = t->base) ++depth;
    if (depth >= kChainSlots) return;
    const TypeInfo* t = info;
    for (int k = depth; k >= 0; --k, t = t->base) {
        // An unregistered base still has depth -1, which never equals k. The chain may be partly
        // filled by now, but IsA does not read it while _depth is -1.
        if (t != info && t->_depth != k) return;
        info->_chain[k] = t;
    }
    info->_depth = depth;
}

namespace Detail {
void FillObjectType(TypeInfo& info, bool isComponent, bool isAsset) {
    info.isComponent = isComponent;
    info.isAsset = isAsset;
}
void SetSourceFile(TypeInfo& info, const char* file) {
    std::string_view path(file);
    for (std::string_view root : {"/src/", "/tests/", "/bench/", "/tools/", "/fuzz/"})
        if (size_t at = path.rfind(root); at != std::string_view::npos) {
            // The +1 drops the leading slash: "/work/src/match/Coin.h" becomes "src/match/Coin.h".
            // A path with no listed root is kept whole.
            path.remove_prefix(at + 1);
            break;
        }
    info.sourceFile = path;
}
bool IsComponentBase(const TypeInfo& info) { return ChainHas(info, "Component"); }
bool IsAssetBase(const TypeInfo& info) { return ChainHas(info, "ScriptableObject"); }
const TypeInfo* BuildType(const TypeRecipe& r) {
    auto* i = new TypeInfo();
    i->name = r.name;
    SetSourceFile(*i, r.sourceFile);
    if (r.base) i->base = &r.base();
    i->create = r.create;
    i->withRecord = r.withRecord;
    // Inherited before reflect runs, so an ExecutionOrder call there replaces it.
    if (i->base) i->executionOrder = i->base->executionOrder;
    i->hooks = r.hooks;
    i->contactHooks = r.contactHooks;
    // Content names object types; records are reached through the fields
    // that hold them, so two records may share a short name.
    if (r.isObject) {
        try {
            TypeInfo::Register(i);
        } catch (...) {
            // Register throws before the map holds this pointer, so no entry dangles after the
            // delete.
            delete i;
            throw;
        }
    }
    if (r.reflect) r.reflect(*i);
    if (r.isObject) FillObjectType(*i, IsComponentBase(*i), IsAssetBase(*i));
    return i;
}
}  // namespace Detail

}  // namespace Pellmoor::Platform
