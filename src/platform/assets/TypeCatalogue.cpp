/*
 * Builds the text of the type catalogue in two passes over one growing string. Print first walks
 * every registered type, creates a throwaway instance where the type can be created, and lets
 * PrintFields write each field with the value that instance holds. While naming field types,
 * TypeText collects the record types it meets in a shared list. The second pass prints those
 * records through the same PrintFields, which may lengthen the list as it goes. Values reach the
 * text as JSON from ContentLoader, shortened by Compact.
 */
#include "platform/assets/TypeCatalogue.h"

#include <charconv>
#include <memory>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/ContentLoader.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/TypeInfo.h"
#include "platform/scene/Object.h"

namespace Pellmoor::Platform {

namespace {

// Editor numbers are floats: print each as the shortest text that reads back
// as the same float ("0.1", not the double 0.10000000149011612).
void Compact(const nlohmann::json& v, std::string& out) {
    if (v.is_number_float()) {
        char buf[32];
        auto end = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v.get<double>())).ptr;
        // to_chars writes no terminating zero, so the text is bounded by the end pointer it
        // returned.
        out.append(buf, end);
    } else if (v.is_array()) {
        out += "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ",";
            Compact(v[i], out);
        }
        out += "]";
    } else if (v.is_object()) {
        out += "{";
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ",";
            first = false;
            // The key goes through a json string so that it is quoted and escaped like any other
            // JSON string.
            out += nlohmann::json(it.key()).dump() + ":";
            Compact(it.value(), out);
        }
        out += "}";
    } else {
        // Integers, booleans, strings and null already have one compact JSON form; strings keep
        // their quotes, so an empty one still shows.
        out += v.dump();
    }
}

std::string Default(const void* field, const FieldType& type) {
    std::string out;
    Compact(nlohmann::json::parse(ContentLoader::DumpField(field, type)), out);
    return out;
}

// Names a field's type and appends each record type it meets to `records`, also from inside
// arrays: an array of record R reads "array of record R" and queues R. Duplicates are left in the
// list for Print to skip.
std::string TypeText(const FieldType& type, std::vector<const TypeInfo*>& records) {
    switch (type.kind) {
        case FieldKind::Bool: return "bool";
        case FieldKind::Int: return "int";
        case FieldKind::Int64: return "int64";
        case FieldKind::Float: return "float";
        case FieldKind::Double: return "double";
        case FieldKind::String: return "string";
        case FieldKind::Enum: {
            const EnumInfo* e = type.enumInfo();
            std::string text = "enum " + e->typeName + " (";
            for (size_t i = 0; i < e->names.size(); ++i) text += (i ? "|" : "") + e->names[i];
            return text + ")";
        }
        case FieldKind::Vector2: return "Vector2";
        case FieldKind::Vector3: return "Vector3";
        case FieldKind::Vector4: return "Vector4";
        case FieldKind::Vector2Int: return "Vector2Int";
        case FieldKind::Vector3Int: return "Vector3Int";
        case FieldKind::Quaternion: return "Quaternion";
        case FieldKind::Color: return "Color";
        case FieldKind::Curve: return "AnimationCurve";
        case FieldKind::Array: return "array of " + TypeText(type.array->element(), records);
        case FieldKind::Record: {
            const TypeInfo* r = type.record();
            records.push_back(r);
            return "record " + r->name;
        }
        case FieldKind::Ref: return std::string("ref ") + type.ref->typeName;
        case FieldKind::Event: return "callbacks";
    }
    // Reached only by a kind that has no case above.
    return "?";
}

const char* ArgumentText(CallArg::Kind kind) {
    switch (kind) {
        case CallArg::Kind::None: return "";
        case CallArg::Kind::Bool: return "bool";
        case CallArg::Kind::Int: return "int";
        case CallArg::Kind::Float: return "float";
        case CallArg::Kind::String: return "string";
        case CallArg::Kind::Object: return "object";
    }
    return "?";
}

// `owner` holds the defaults (null for an abstract type).
void PrintFields(const TypeInfo& type, void* owner, std::string& out, std::vector<const TypeInfo*>& records) {
    for (const FieldInfo& f : type.fields) {
        // Runtime fields are left out, and their record types are not queued either.
        if (f.runtime) continue;
        out += "    " + f.name + ": " + TypeText(*f.type, records);
        if (owner) out += " = " + Default(f.address(owner), *f.type);
        // The limits are formatted as doubles whatever the field's own type is, so 0 and 1 read
        // "range 0..1".
        if (f.hasRange)
            out += "  range " + Default(&f.min, FieldTypeOf<double>()) + ".." + Default(&f.max, FieldTypeOf<double>());
        if (f.required) out += "  required";
        out += "\n";
    }
}

}  // namespace

std::string TypeCatalogue::Print() {
    std::string out;
    std::vector<const TypeInfo*> records;
    for (const TypeInfo* type : TypeInfo::All()) {
        out += type->name;
        if (type->base) out += " : " + type->base->name;
        out += "  (" + type->sourceFile + ")\n";
        // The instance lives for one turn of the loop, which is enough because its defaults are
        // copied into text. Its constructor and destructor do run, so listing the types has
        // whatever effects those have.
        std::unique_ptr<Object> sample(type->create ? type->create() : nullptr);
        // The void pointer must be made from an Object*, since that is the address the fields'
        // address functions are given here.
        PrintFields(*type, static_cast<Object*>(sample.get()), out, records);
        if (!type->methods.empty()) {
            out += "    operations:";
            for (size_t i = 0; i < type->methods.size(); ++i)
                out += std::string(i ? ", " : " ") + type->methods[i].name + "(" +
                       ArgumentText(type->methods[i].argument) + ")";
            out += "\n";
        }
    }
    // The records, each once, in the order the fields above met them (a
    // record's own records join the end of the list).
    std::set<const TypeInfo*> printed;
    // PrintFields can append to `records` during this loop, so it goes by index and reads the size
    // again each time; an iterator could dangle after a reallocation.
    for (size_t i = 0; i < records.size(); ++i) {
        const TypeInfo* r = records[i];
        // Also what ends the loop for a record that contains itself: printing R queues R again,
        // and the second one is skipped here.
        if (!printed.insert(r).second) continue;
        out += "record " + r->name + "  (" + r->sourceFile + ")\n";
        if (r->withRecord) {
            struct Context {
                const TypeInfo* type;
                std::string* out;
                std::vector<const TypeInfo*>* records;
            } context{r, &out, &records};
            // The lambda captures nothing and gets all it needs through the void pointer. The
            // context is a local, so the callback has to run before withRecord returns.
            r->withRecord(
                [](void* record, void* c) {
                    auto* ctx = static_cast<Context*>(c);
                    PrintFields(*ctx->type, record, *ctx->out, *ctx->records);
                },
                &context);
        } else {
            // Without an instance to read, the fields are listed with no defaults.
            PrintFields(*r, nullptr, out, records);
        }
    }
    return out;
}

}  // namespace Pellmoor::Platform
