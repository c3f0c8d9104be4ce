/*
 * Turns JSON text into settings assets, templates and scene objects, and prints such objects back
 * as JSON for inspection. A Reader checks and parses the text, builds the objects and sets their
 * fields through type information. References and event calls are queued as text while building,
 * because what they name may come later in the document; ResolveAll binds them once the root
 * objects are known, and also checks the required ones. Most problems are logged with file and
 * path and counted, and reading goes on with the next entry, so one load can report several
 * mistakes.
 */
#include "platform/assets/ContentLoader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <nlohmann/json.hpp>

#include "platform/assets/Assets.h"
#include "platform/assets/Cloner.h"
#include "platform/assets/EventList.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Platform {

using json = nlohmann::json;

namespace {

// Shared by the readers and not reset here, so a caller that wants to know about one load compares
// the count before and after, as LoadAssetFields does.
size_t g_errorCount = 0;

// An empty path gives no dot, so an entry at the top of a document is reported as "name" and not
// ".name".
std::string Dot(const std::string& path) { return path.empty() ? std::string() : path + "."; }

// How deeply arrays and objects may nest in a content file. The deepest
// shipped document nests about 20 levels; a template's hierarchy costs two
// levels per generation. The readers, the copier and the printers recurse, so
// a document nested thousands of levels deep is refused before any of them
// sees it.
constexpr int kMaxDepth = 256;

// Prints a value for an error message: at most `limit` characters and a few
// levels deep, so a huge or deeply nested value costs little to quote.
void PrintShort(const json& v, std::string& out, size_t limit, int depth) {
    // The limit is tested between values and not inside one, so `out` can end up longer than
    // `limit`; Short cuts it to size.
    if (out.size() >= limit) return;
    if (v.is_array() || v.is_object()) {
        // Four levels are opened and the fifth is abbreviated: [[[[[1]]]]] prints as
        // [[[[[...]]]]].
        if (depth >= 4) {
            out += v.is_array() ? "[...]" : "{...}";
            return;
        }
        out += v.is_array() ? '[' : '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() < limit; ++it) {
            if (!first) out += ',';
            first = false;
            // The key goes through dump() so that quotes and control characters in it come out
            // escaped.
            if (v.is_object()) out += json(it.key()).dump() + ":";
            PrintShort(it.value(), out, limit, depth + 1);
        }
        out += v.is_array() ? ']' : '}';
        return;
    }
    out += v.dump();
}

std::string Short(const json& v) {
    std::string s;
    PrintShort(v, s, 80, 0);
    // The result has at most 80 characters: a text of 81 is cut to 77 plus the three dots.
    if (s.size() > 80) s = s.substr(0, 77) + "...";
    return s;
}

// Walks the text once before it is parsed and finds what the JSON parser
// would take badly: nesting deeper than kMaxDepth, and numbers too large for a
// double (1e999), which the parser reports without a place. `where` is
// "line L, column C: <what>" of the first such thing.
bool CheckShape(std::string_view text, std::string& where) {
    int line = 1;
    int column = 1;
    int depth = 0;
    // Returns false so that a check can report and leave in one statement.
    auto fail = [&](const std::string& what) {
        where = "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
        return false;
    };
    size_t i = 0;
    // The scan moves forward only through this, which keeps line and column in step with `i`. It
    // stops at the end of the text, so asking for two characters after a final backslash does not
    // run past it.
    auto advance = [&](size_t n) {
        for (size_t k = 0; k < n && i < text.size(); ++k, ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
    };
    while (i < text.size()) {
        const char c = text[i];
        // Strings are passed over whole, so brackets and digits inside them do not count. A
        // backslash takes the next character with it, so an escaped quote does not end the string.
        if (c == '"') {
            advance(1);
            while (i < text.size() && text[i] != '"') advance(text[i] == '\\' ? 2 : 1);
            advance(1);
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
            while (i < text.size() && text[i] != '\n') advance(1);
        } else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
            // Comments are passed over as well, since Parse lets the parser ignore them and a
            // bracket in one has no meaning.
            advance(2);
            while (i < text.size() && !(text[i] == '*' && i + 1 < text.size() && text[i + 1] == '/')) advance(1);
            advance(2);
        } else if (c == '[' || c == '{') {
            // Level 256 is still accepted and the 257th opening bracket is refused.
            if (++depth > kMaxDepth) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
            advance(1);
        } else if (c == ']' || c == '}') {
            // A closing bracket without a partner may take the depth below zero; it is not
            // reported here, because the parser refuses such text afterwards.
            --depth;
            advance(1);
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Gathers whatever characters a number may contain without checking their order. A
            // malformed one such as 1-2 passes as a single token and is left for the parser to
            // report.
            size_t end = i + 1;
            while (end < text.size() && (std::isdigit(static_cast<unsigned char>(text[end])) || text[end] == '.' ||
                                         text[end] == 'e' || text[end] == 'E' || text[end] == '+' || text[end] == '-'))
                ++end;
            const std::string token(text.substr(i, end - i));
            const double value = std::strtod(token.c_str(), nullptr);
            // strtod returns infinity for a number too large for a double, so 1e999 stops here.
            // One too close to zero comes back as zero or a tiny value and passes.
            if (!std::isfinite(value))
                return fail("number " + (token.size() > 24 ? token.substr(0, 21) + "..." : token) +
                            " is out of range");
            advance(end - i);
        } else {
            // Blanks, commas, colons and the letters of true, false and null need no check of
            // their own.
            advance(1);
        }
    }
    return true;
}

// A reference written as text, resolved once the whole document exists.
struct PendingRef {
    // A raw address inside the object being built. The object, and an array that holds the field,
    // must not move or be resized until ResolveAll has run.
    void* field;
    const RefOps* ops;
    std::string text;
    std::string path;
    bool required = false;
    std::string requiredPath;  // where a required reference's problem is reported
};
// A component read from the document whose required references are checked
// once every reference is resolved; `path` names it by its object and type
// ("objects[12].DMGameController").
struct RequiredCheck {
    // Held as a Ref and tested for null at the check, so an owner that is gone by then is skipped.
    Ref<Object> owner;
    std::string path;
};
struct PendingCall {
    // Null until ReadEvent has read its whole list, as the calls may still move while the list
    // grows.
    PersistentCall* call;
    std::string text;
    std::string path;
    // Stays a JSON null when the entry has no "arg"; ResolveAll takes that to mean no argument.
    json arg;
};

// Serves one document. The order is Parse, then ReadObject or ReadFields, then filling `_roots`,
// then ResolveAll, which works off the pending lists. Problems do not throw: a value that cannot
// be used is reported, and a simple field keeps what it held before, be it the default or the
// value from a template.
class Reader {
public:
    explicit Reader(std::string file) : _file(std::move(file)) {}

    // A quiet reader builds again from a document whose problems were
    // reported already.
    bool quiet = false;

    void Error(const std::string& path, const std::string& what, const json* value = nullptr) {
        // Leaves before the count is raised, so building a document again does not change
        // ErrorCount either.
        if (quiet) return;
        ++g_errorCount;
        std::string msg = _file + ": " + (path.empty() ? "(top)" : path) + ": " + what;
        if (value) msg += " (" + Short(*value) + ")";
        Log::Error(msg);
    }

    bool Parse(std::string_view text, json& out) {
        std::string where;
        // Must come before json::parse, because the functions that later walk the parsed value
        // recurse and rely on its depth being limited. Failures in Parse do not go through Error
        // and are therefore reported even by a quiet reader.
        if (!CheckShape(text, where)) {
            ++g_errorCount;
            Log::Error(_file + ": not valid content: " + where);
            return false;
        }
        // Every failure of the parser is reported, not only syntax errors: a
        // number out of range or broken UTF-8 must not end the game.
        try {
            // The null argument means no parser callback; the `true` after it asks for exceptions,
            // which the handler below turns into a logged error.
            out = json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
            return true;
        } catch (const json::exception& e) {
            ++g_errorCount;
            Log::Error(_file + ": not valid JSON: " + e.what());
            return false;
        }
    }

    // A component named by its object and type ("objects[12].DMGameController"
    // for "objects[12].components[3]"); a settings asset by its type.
    static std::string OwnerPath(const std::string& path, const TypeInfo& type) {
        // Searches from the end, so the innermost component list counts when objects are nested.
        // The part kept still ends in the dot before "components[", which is why Dot is needed
        // only in the other case. With an empty path the type name stands alone.
        const size_t at = path.rfind("components[");
        return (at == std::string::npos ? Dot(path) : path.substr(0, at)) + type.name;
    }

    // Fields -------------------------------------------------------------
    void ReadFields(void* owner, const TypeInfo& type, const json& obj, const std::string& path,
                    std::initializer_list<const char*> skip) {
        // Reading follows the entries of the JSON object and not the fields of the type, so a
        // field the document does not mention keeps its present value. That is what lets an object
        // built from a template override just some fields. `skip` holds the keys the caller has
        // dealt with itself.
        if (!obj.is_object()) {
            Error(path, "expected an object of fields", &obj);
            return;
        }
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            const std::string& key = it.key();
            bool skipped = false;
            for (const char* s : skip)
                if (key == s) skipped = true;
            if (skipped) continue;
            const FieldInfo* f = type.FindField(key);
            std::string fieldPath = path.empty() ? key : Dot(path) + "" + key;
            // A runtime field is answered like an unknown one, so content cannot set runtime
            // state.
            if (!f || f->runtime) {
                Error(fieldPath, "'" + type.name + "' has no field '" + key + "'");
                continue;
            }
            if (f->hasRange && it.value().is_number()) {
                const double d = it.value().get<double>();
                // Both ends belong to the range: with 0 to 1, a 1 is accepted and 1.5 is refused.
                // The test is written as a negation so that a NaN would fail it too.
                if (!(d >= f->min && d <= f->max)) {
                    Error(fieldPath, "out of range (" + Short(json(f->min)) + " to " + Short(json(f->max)) +
                                         "); the default is kept", &it.value());
                    continue;
                }
            }
            // ReadValue does not say whether it queued a reference; a longer `_refs` does. When
            // nothing was queued, for example for a null, a required field is left to
            // CheckRequired.
            const size_t refs = _refs.size();
            ReadValue(f->address(owner), *f->type, it.value(), fieldPath);
            if (f->required && _refs.size() > refs) {
                _refs.back().required = true;
                _refs.back().requiredPath = OwnerPath(path, type) + "." + key;
            }
        }
    }

    static bool Number(const json& v, double& out) {
        if (v.is_number()) {
            out = v.get<double>();
            return true;
        }
        return false;
    }

    // Fills up to `n` numbers from an array or from an object with x, y, z, w. `minCount` applies
    // to arrays only. Entries not given keep what the caller put there: for a colour, [0.2, 0.4,
    // 0.6] leaves the fourth at its preset 1. After a failure `out` may be partly written, so it
    // is to be used only when the result is true.
    bool Floats(const json& v, float* out, int n, int minCount, const std::string& path) {
        if (v.is_array()) {
            if (static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > n) {
                Error(path, "expected " + std::to_string(minCount) + ".." + std::to_string(n) + " numbers", &v);
                return false;
            }
            for (size_t i = 0; i < v.size(); ++i) {
                double d;
                if (!Number(v[i], d) || !std::isfinite(d)) {
                    Error(path, "expected a number", &v[i]);
                    return false;
                }
                out[i] = static_cast<float>(d);
            }
            return true;
        }
        if (v.is_object()) {
            static const char* names[] = {"x", "y", "z", "w"};
            for (int i = 0; i < n; ++i)
                if (v.contains(names[i])) {
                    double d;
                    if (!Number(v[names[i]], d)) {
                        Error(path, "expected a number", &v);
                        return false;
                    }
                    out[i] = static_cast<float>(d);
                }
            return true;
        }
        Error(path, "expected an array of numbers", &v);
        return false;
    }

    // `field` must point at storage of exactly the kind `type` names, because the casts below are
    // unchecked. Composite kinds recurse, extending `path` so that an error names the element it
    // concerns.
    void ReadValue(void* field, const FieldType& type, const json& v, const std::string& path) {
        double d = 0;
        switch (type.kind) {
            case FieldKind::Bool:
                if (v.is_boolean()) *static_cast<bool*>(field) = v.get<bool>();
                else if (v.is_number_integer() && (v == 0 || v == 1)) *static_cast<bool*>(field) = v == 1;
                else Error(path, "expected true or false", &v);
                return;
            case FieldKind::Int:
            case FieldKind::Int64:
                // A whole number may be written with a fraction of zero: 3.0 is accepted and 3.5
                // is refused.
                if (Number(v, d) && std::isfinite(d) && std::floor(d) == d) {
                    if (type.kind == FieldKind::Int) {
                        // Both limits are exact as doubles, and checking them first keeps the
                        // conversion to int32_t defined.
                        if (d < -2147483648.0 || d > 2147483647.0) {
                            Error(path, "whole number out of range", &v);
                            return;
                        }
                        *static_cast<int32_t*>(field) = static_cast<int32_t>(d);
                    } else {
                        // An integer literal is taken directly as 64 bits, since a double is exact
                        // only up to 2^53: 9007199254740993 would turn into 9007199254740992.
                        // Other notations such as 1e3 go through the double, with limits just
                        // inside the 64-bit range of about 9.22e18.
                        if (!v.is_number_integer() && (d < -9.2e18 || d > 9.2e18)) {
                            Error(path, "whole number out of range", &v);
                            return;
                        }
                        *static_cast<int64_t*>(field) =
                            v.is_number_integer() ? v.get<int64_t>() : static_cast<int64_t>(d);
                    }
                } else {
                    Error(path, "expected a whole number", &v);
                }
                return;
            case FieldKind::Float:
                if (Number(v, d) && std::isfinite(d)) *static_cast<float*>(field) = static_cast<float>(d);
                else Error(path, "expected a number", &v);
                return;
            case FieldKind::Double:
                if (Number(v, d) && std::isfinite(d)) *static_cast<double*>(field) = d;
                else Error(path, "expected a number", &v);
                return;
            case FieldKind::String:
                if (v.is_string()) *static_cast<std::string*>(field) = v.get<std::string>();
                else Error(path, "expected text", &v);
                return;
            case FieldKind::Enum: {
                const EnumInfo* info = type.enumInfo();
                // Starting at -1 makes a value that is neither text nor an integer fail the range
                // check below. Valid values are the indices of `names`, from 0 to its size minus
                // one.
                int value = -1;
                if (v.is_string()) value = info->FindValue(v.get<std::string>());
                else if (v.is_number_integer()) value = v.get<int>();
                if (value < 0 || static_cast<size_t>(value) >= info->names.size()) {
                    Error(path, "not a value of " + info->typeName, &v);
                    return;
                }
                *static_cast<int32_t*>(field) = value;
                return;
            }
            case FieldKind::Vector2: {
                // The object form starts from zeros here, so an axis left out becomes 0; for a
                // Vector3 it would keep its present value.
                float f[2] = {0, 0};
                if (Floats(v, f, 2, 2, path)) *static_cast<Vector2*>(field) = {f[0], f[1]};
                return;
            }
            case FieldKind::Vector3: {
                auto* target = static_cast<Vector3*>(field);
                // Starts from the present value, so {"y": 2} applied to (1, 5, 3) gives (1, 2, 3).
                float f[3] = {target->x, target->y, target->z};
                // A two-number array is a complete value with z 0, so [4, 5] gives (4, 5, 0)
                // whatever z was before.
                if (v.is_array()) f[2] = 0;
                if (Floats(v, f, 3, 2, path)) *target = {f[0], f[1], f[2]};
                return;
            }
            case FieldKind::Vector4: {
                float f[4] = {0, 0, 0, 0};
                if (Floats(v, f, 4, 4, path)) *static_cast<Vector4*>(field) = {f[0], f[1], f[2], f[3]};
                return;
            }
            case FieldKind::Vector2Int:
            case FieldKind::Vector3Int: {
                int n = type.kind == FieldKind::Vector2Int ? 2 : 3;
                // Integer vectors have no object form and need exactly as many entries as axes.
                // The field is written only after the last entry has been checked.
                if (!v.is_array() || static_cast<int>(v.size()) != n) {
                    Error(path, "expected " + std::to_string(n) + " whole numbers", &v);
                    return;
                }
                int out[3] = {0, 0, 0};
                for (int i = 0; i < n; ++i) {
                    if (!v[i].is_number_integer()) {
                        Error(path, "expected whole numbers", &v);
                        return;
                    }
                    out[i] = v[i].get<int>();
                }
                if (n == 2) *static_cast<Vector2Int*>(field) = {out[0], out[1]};
                else *static_cast<Vector3Int*>(field) = {out[0], out[1], out[2]};
                return;
            }
            case FieldKind::Quaternion: {
                // A three-number array holds Euler angles; four numbers are x, y, z, w and are
                // normalized, so [0, 0, 0, 2] becomes (0, 0, 0, 1). The preset w of 1 serves the
                // object form when it leaves w out.
                float f[4] = {0, 0, 0, 1};
                if (!Floats(v, f, 4, 3, path)) return;
                if (v.is_array() && v.size() == 3)
                    *static_cast<Quaternion*>(field) = Quaternion::Euler(f[0], f[1], f[2]);
                else
                    *static_cast<Quaternion*>(field) = Quaternion::Normalize(Quaternion{f[0], f[1], f[2], f[3]});
                return;
            }
            case FieldKind::Color: {
                Color c;
                if (v.is_string()) {
                    if (!Color::ParseHtmlString(v.get<std::string>(), c)) {
                        Error(path, "not a colour (#RRGGBB or #RRGGBBAA)", &v);
                        return;
                    }
                } else {
                    // The preset fourth number makes a colour given by three numbers opaque.
                    float f[4] = {0, 0, 0, 1};
                    if (!Floats(v, f, 4, 3, path)) return;
                    c = Color(f[0], f[1], f[2], f[3]);
                }
                *static_cast<Color*>(field) = c;
                return;
            }
            case FieldKind::Curve: ReadCurve(*static_cast<AnimationCurve*>(field), v, path); return;
            case FieldKind::Array: {
                if (!v.is_array()) {
                    Error(path, "expected an array", &v);
                    return;
                }
                const ArrayOps& ops = *type.array;
                // The final size is set before an element is read, because references queued for
                // elements keep their raw addresses, which a later resize could invalidate. The
                // array takes the length of the document's list, so a template's longer list
                // becomes shorter.
                ops.resize(field, v.size());
                const FieldType& element = ops.element();
                for (size_t i = 0; i < v.size(); ++i)
                    ReadValue(ops.at(field, i), element, v[i], path + "[" + std::to_string(i) + "]");
                return;
            }
            case FieldKind::Record: ReadFields(field, *type.record(), v, path, {}); return;
            case FieldKind::Ref:
                // Null takes effect at once, which lets an object built from a template empty a
                // reference the template had set.
                if (v.is_null()) {
                    type.ref->clear(field);
                } else if (v.is_string()) {
                    // The field keeps its old value until ResolveAll; the owner may not even have
                    // its final place in the tree yet.
                    _refs.push_back({field, type.ref, v.get<std::string>(), path, false, {}});
                } else {
                    Error(path, "expected a reference (text) or null", &v);
                }
                return;
            case FieldKind::Event: ReadEvent(*static_cast<EventList*>(field), v, path); return;
        }
    }

    void ReadCurve(AnimationCurve& curve, const json& v, const std::string& path) {
        const json* keys = &v;
        // Keys may be given as a bare list or under "keys" in an object.
        if (v.is_object() && v.contains("keys")) keys = &v["keys"];
        if (!keys->is_array()) {
            Error(path, "expected a list of keys [time, value(, inTangent, outTangent)]", &v);
            return;
        }
        std::vector<Keyframe> out;
        std::vector<bool> hasTangents;
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            float f[4] = {0, 0, 0, 0};
            // Leaves without touching `curve`, so one bad key keeps the previous curve whole.
            if (!Floats(k, f, 4, 2, Dot(path) + "keys[" + std::to_string(i) + "]")) return;
            out.emplace_back(f[0], f[1], f[2], f[3]);
            // Tangents count as given only in an array of exactly four numbers. With three, the
            // third is replaced by the computed slope.
            hasTangents.push_back(k.is_array() && k.size() == 4);
        }
        // Keys written without tangents get smooth ones from their neighbours.
        for (size_t i = 0; i < out.size(); ++i) {
            if (hasTangents[i] || out.size() < 2) continue;
            // The slope runs from the previous key to the next, and at either end the key itself
            // takes the missing neighbour's place. For keys (0,0), (1,2), (3,3) the slopes are 2/1
            // = 2, then 3/3 = 1, then 1/2 = 0.5.
            size_t a = i == 0 ? 0 : i - 1, b = i + 1 < out.size() ? i + 1 : i;
            float dt = out[b].time - out[a].time;
            // Neighbours at the same time get a flat tangent instead of a division by zero.
            float slope = dt != 0 ? (out[b].value - out[a].value) / dt : 0;
            out[i].inTangent = out[i].outTangent = slope;
        }
        curve = AnimationCurve(std::move(out));
    }

    void ReadEvent(EventList& event, const json& v, const std::string& path) {
        if (!v.is_array()) {
            Error(path, "expected a list of calls", &v);
            return;
        }
        // The document's list replaces the calls copied from a template; it is not added to them.
        event.calls.clear();
        event.calls.reserve(v.size());
        for (size_t i = 0; i < v.size(); ++i) {
            const json& c = v[i];
            std::string p = path + "[" + std::to_string(i) + "]";
            if (!c.is_object() || !c.contains("target") || !c["target"].is_string() || !c.contains("method") ||
                !c["method"].is_string()) {
                Error(p, "a call needs \"target\" and \"method\"", &c);
                // A malformed call is left out of both lists, so `event.calls` and the new entries
                // of `_calls` keep matching one to one.
                continue;
            }
            PersistentCall call;
            call.method = c["method"].get<std::string>();
            event.calls.push_back(std::move(call));
            _calls.push_back({nullptr, c["target"].get<std::string>(), p, c.contains("arg") ? c["arg"] : json()});
        }
        // Vector addresses are final now.
        size_t first = _calls.size() - event.calls.size();
        for (size_t i = 0; i < event.calls.size(); ++i) _calls[first + i].call = &event.calls[i];
    }

    // Objects ------------------------------------------------------------
    GameObject* ReadObject(const json& v, const std::string& path) {
        // Builds one detached object with its children. The template copy or empty object comes
        // first and the document's entries are laid over it, so an entry left out keeps the
        // template's value. Only a value that is not an object gives null; other problems still
        // give a usable object.
        if (!v.is_object()) {
            Error(path, "expected an object", &v);
            return nullptr;
        }
        GameObject* go = nullptr;
        if (v.contains("prefab")) {
            const json& p = v["prefab"];
            GameObject* prefab = p.is_string() ? Assets::LoadPrefab(p.get<std::string>()) : nullptr;
            if (!prefab) {
                Error(Dot(path) + "prefab", "no such template", &p);
                // A missing template is replaced by an empty object with its name, so the rest of
                // the entry is still read and its problems are reported in the same run.
                go = GameObject::CreateDetached(p.is_string() ? p.get<std::string>() : "Missing");
            } else {
                go = Cloner::CloneDetached(prefab);
            }
        } else {
            go = GameObject::CreateDetached("GameObject");
        }
        if (v.contains("name")) {
            if (v["name"].is_string()) go->SetName(v["name"].get<std::string>());
            else Error(Dot(path) + "name", "expected text", &v["name"]);
        }
        if (v.contains("active")) {
            if (v["active"].is_boolean()) go->SetActive(v["active"].get<bool>());
            else Error(Dot(path) + "active", "expected true or false", &v["active"]);
        }
        if (v.contains("tag")) {
            if (v["tag"].is_string()) go->SetTag(v["tag"].get<std::string>());
            else Error(Dot(path) + "tag", "expected text", &v["tag"]);
        }
        if (v.contains("layer")) {
            const json& l = v["layer"];
            // Starts outside the valid range, so a value that is neither text nor an integer ends
            // in the error below.
            int layer = -1;
            if (l.is_string()) layer = Layers::NameToLayer(l.get<std::string>());
            else if (l.is_number_integer()) layer = l.get<int>();
            if (layer < 0 || layer >= Layers::Count) Error(Dot(path) + "layer", "unknown layer", &l);
            else go->SetLayer(layer);
        }
        Transform* t = go->transform();
        std::string name = path;
        float f[4];
        if (v.contains("position") && Floats(v["position"], f, 3, 3, Dot(path) + "position"))
            t->SetLocalPosition({f[0], f[1], f[2]});
        // An array of three numbers is read as Euler angles and one of four as a quaternion.
        if (v.contains("rotation")) {
            const json& r = v["rotation"];
            f[3] = 1;
            if (Floats(r, f, 4, 3, Dot(path) + "rotation"))
                t->SetLocalRotation(r.size() == 3 ? Quaternion::Euler(f[0], f[1], f[2])
                                                  : Quaternion{f[0], f[1], f[2], f[3]});
        }
        if (v.contains("scale")) {
            const json& s = v["scale"];
            double d;
            // A single number scales the three axes alike: 2 gives (2, 2, 2).
            if (Number(s, d)) t->SetLocalScale({float(d), float(d), float(d)});
            else if (Floats(s, f, 3, 3, Dot(path) + "scale")) t->SetLocalScale({f[0], f[1], f[2]});
        }
        if (v.contains("components")) {
            const json& comps = v["components"];
            if (!comps.is_array()) Error(Dot(path) + "components", "expected a list", &comps);
            else
                for (size_t i = 0; i < comps.size(); ++i)
                    ReadComponent(go, comps[i], Dot(path) + "components[" + std::to_string(i) + "]");
        }
        // Children listed here are added to those the template copy brought along; they are not
        // matched with them by name.
        if (v.contains("children")) {
            const json& ch = v["children"];
            if (!ch.is_array()) Error(Dot(path) + "children", "expected a list", &ch);
            else
                for (size_t i = 0; i < ch.size(); ++i)
                    if (GameObject* child = ReadObject(ch[i], Dot(path) + "children[" + std::to_string(i) + "]"))
                        child->transform()->SetParent(go->transform(), false);
        }
        // Catches misspelt entries, which would otherwise be ignored silently. An entry newly read
        // above has to be added to `known` too, or it will be reported.
        for (auto it = v.begin(); it != v.end(); ++it) {
            static const char* known[] = {"prefab", "name",      "active",     "tag",     "layer",
                                          "position", "rotation", "scale", "components", "children"};
            bool ok = false;
            for (const char* k : known)
                if (it.key() == k) ok = true;
            if (!ok) Error(Dot(path) + "" + it.key(), "unknown entry of an object");
        }
        return go;
    }

    void ReadComponent(GameObject* go, const json& c, const std::string& path) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error(path, "a component needs a \"type\"", &c);
            return;
        }
        std::string typeName = c["type"].get<std::string>();
        // The name must belong to a registered component type; other types, such as those of
        // settings assets, are refused.
        const TypeInfo* type = TypeInfo::Find(typeName);
        if (!type || !type->isComponent) {
            Error(Dot(path) + "type", "unknown component type", &c["type"]);
            return;
        }
        Component* comp = nullptr;
        // A template copy already has its components: set fields on them.
        if (type->name != "Transform") comp = go->GetComponent(*type);
        // A component found under this type but whose own type has another name, such as a derived
        // one, is not reused; one of the requested type is added.
        if (comp && comp->GetTypeInfo().name != type->name) comp = nullptr;
        if (!comp) comp = (type->name == "Transform") ? go->transform() : go->AddComponent(*type);
        if (!comp) {
            Error(Dot(path) + "type", "cannot add this component", &c["type"]);
            return;
        }
        // The cast matters because ReadFields takes a void pointer: field addresses are computed
        // from the Object part, here as in Cloner. "type" has been used already and is no field.
        ReadFields(static_cast<Object*>(comp), comp->GetTypeInfo(), c, path, {"type"});
        // Queued even when the entry sets no reference, since a required one may be missing from
        // the document altogether.
        CheckLater(comp, OwnerPath(path, comp->GetTypeInfo()));
    }

    // References ---------------------------------------------------------
    // `report` false: a failure is left to the caller (a required reference
    // says so in its own words).
    Object* ResolveText(const std::string& text, const RefOps* ops, const std::string& path, bool report = true) {
        // Accepted forms are "asset:Name", "prefab:Name" and a path such as "Root/Child", the last
        // two optionally followed by ":Type" to pick a component. `ops` gives the type the field
        // wants and is null for event targets and arguments, where the text alone decides.
        const TypeInfo* want = ops ? ops->typeInfo() : nullptr;
        auto startsWith = [&](const char* p) { return text.rfind(p, 0) == 0; };
        // A failure is not reported here, because Assets::Load logs its own.
        if (startsWith("asset:")) return Assets::Load(text.substr(6));
        std::string objectPath = text;
        std::string componentName;
        bool isPrefab = startsWith("prefab:");
        // The prefix is cut off before the search for a colon, or its own colon would be taken for
        // the component separator. "prefab:Duck:Type" gives the object "Duck" and the component
        // "Type".
        if (isPrefab) objectPath = text.substr(7);
        auto colon = objectPath.find(':');
        if (colon != std::string::npos) {
            componentName = objectPath.substr(colon + 1);
            objectPath = objectPath.substr(0, colon);
        }
        GameObject* go = nullptr;
        if (isPrefab) {
            go = Assets::LoadPrefab(objectPath);
        } else {
            go = FindInDocument(objectPath);
            // A plain name may also mean a settings asset when the field wants one. The document
            // is searched first, so an object of that name wins.
            if (!go && want && want->isAsset) return Assets::Load(text);
        }
        if (!go) {
            json t = text;
            if (report) Error(path, "nothing found for this reference", &t);
            return nullptr;
        }
        if (!componentName.empty()) {
            const TypeInfo* ct = TypeInfo::Find(componentName);
            // An unknown type name and a component the object lacks both give null, and both are
            // reported with the same message.
            Component* c = ct ? go->GetComponent(*ct) : nullptr;
            if (!c && report) {
                json t = text;
                Error(path, "the object has no component '" + componentName + "'", &t);
            }
            return c;
        }
        // Without a named component, the type of the field picks one from the object.
        if (want && want->isComponent) return go->GetComponent(*want);
        if (want && want->name == "Transform") return go->transform();
        // The type is not checked here; for fields, ResolveAll reports it when the reference does
        // not accept the object.
        return go;
    }

    // The first part of the path names a root and the rest is looked up below it by
    // Transform::Find. Without a slash the first root of that name is returned. With one, several
    // roots may share the name: they are tried in order until one has the remaining path.
    GameObject* FindInDocument(const std::string& path) {
        std::string_view p(path);
        auto slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        for (GameObject* root : _roots) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            if (Transform* t = root->transform()->Find(p.substr(slash + 1))) return t->gameObject();
        }
        return nullptr;
    }

    void ResolveAll() {
        // Required fields already reported (unresolved or of the wrong type).
        std::set<const void*> reported;
        // References are set first, then required ones are checked, then calls are bound. Roots
        // must be in `_roots` before this runs, or paths within the document find nothing.
        for (auto& r : _refs) {
            Object* o = ResolveText(r.text, r.ops, r.path, !r.required);
            if (!o && r.required) {
                json t = r.text;
                Error(r.requiredPath, "required reference does not resolve", &t);
                // Remembered by field address, so that CheckRequired, which would find the field
                // still empty, does not report it a second time.
                reported.insert(r.field);
            } else if (o && !r.ops->set(r.field, o)) {
                json t = r.text;
                Error(r.path, std::string("the reference is not a ") + r.ops->typeName, &t);
                reported.insert(r.field);
            }
        }
        // Has to wait for the loop above: before it, a field whose reference is still pending
        // looks empty.
        CheckRequired(reported);
        for (auto& c : _calls) {
            // With no wanted type, a plain path gives the GameObject itself, and the method is
            // sought there. A method of a component needs the "Path:Type" form.
            Object* target = ResolveText(c.text, nullptr, c.path);
            if (!target) continue;
            const MethodInfo* m = target->GetTypeInfo().FindMethod(c.call->method);
            if (!m) {
                json t = c.call->method;
                Error(Dot(c.path) + "method", "'" + target->GetTypeInfo().name + "' has no callable operation", &t);
                continue;
            }
            c.call->target = Ref<Object>(target);
            c.call->bound = m;
            if (!c.arg.is_null()) {
                CallArg& a = c.call->argument;
                c.call->hasArgument = true;
                // The method decides the kind of argument, not the JSON. A value of another kind
                // becomes false, 0, empty text or null, as the cases below show.
                a.kind = m->argument;
                switch (m->argument) {
                    case CallArg::Kind::Bool: a.b = c.arg.is_boolean() && c.arg.get<bool>(); break;
                    case CallArg::Kind::Int: a.i = c.arg.is_number() ? c.arg.get<long long>() : 0; break;
                    case CallArg::Kind::Float: a.f = c.arg.is_number() ? c.arg.get<double>() : 0; break;
                    case CallArg::Kind::String: a.s = c.arg.is_string() ? c.arg.get<std::string>() : ""; break;
                    case CallArg::Kind::Object:
                        a.o = c.arg.is_string() ? ResolveText(c.arg.get<std::string>(), nullptr, Dot(c.path) + "arg")
                                                : nullptr;
                        break;
                    // The method takes nothing, so an "arg" in the document is dropped.
                    case CallArg::Kind::None: c.call->hasArgument = false; break;
                }
            }
        }
        // The raw addresses have served their purpose and must not be used again once the objects
        // start to change.
        _refs.clear();
        _calls.clear();
    }

    // The required references of `owner` are checked once the document's
    // references are resolved.
    void CheckLater(Object* owner, std::string path) { _checks.push_back({Ref<Object>(owner), std::move(path)}); }

    // Every required reference of the components read is set by now, or is
    // reported here (once, by the component's object path and type).
    void CheckRequired(const std::set<const void*>& reported) {
        for (const RequiredCheck& check : _checks) {
            Object* owner = check.owner.get();
            if (!owner) continue;
            // Goes through the fields of the type and not the entries of the document, so a
            // required reference nobody wrote is found as well. Only direct reference fields are
            // looked at, not those inside arrays or records.
            owner->GetTypeInfo().ForEachField([&](const FieldInfo& f) {
                if (!f.required || f.type->kind != FieldKind::Ref) return;
                const void* field = f.address(owner);
                if (f.type->ref->get(field) || reported.count(field)) return;
                Error(check.path + "." + f.name, "required reference is empty");
            });
        }
        _checks.clear();
    }

    // Filled by LoadPrefab and BuildScene before ResolveAll. It stays empty for a settings asset,
    // where a plain name can therefore only mean another asset.
    std::vector<GameObject*> _roots;

private:
    std::string _file;
    std::vector<PendingRef> _refs;
    std::vector<RequiredCheck> _checks;
    std::vector<PendingCall> _calls;
};

// Printing --------------------------------------------------------------
json DumpValue(const void* field, const FieldType& type);

// Calls DumpValue, which comes back here for records. The const_cast is needed because address()
// takes a non-const pointer; the values are only read.
json DumpFields(const void* owner, const TypeInfo& type) {
    json out = json::object();
    type.ForEachField([&](const FieldInfo& f) {
        out[f.name] = DumpValue(f.address(const_cast<void*>(owner)), *f.type);
    });
    return out;
}

// The output is meant for reading and not for loading back: a reference becomes a description and
// an event call loses its argument.
json DumpValue(const void* field, const FieldType& type) {
    switch (type.kind) {
        case FieldKind::Bool: return *static_cast<const bool*>(field);
        case FieldKind::Int: return *static_cast<const int32_t*>(field);
        case FieldKind::Int64: return *static_cast<const int64_t*>(field);
        case FieldKind::Float: return *static_cast<const float*>(field);
        case FieldKind::Double: return *static_cast<const double*>(field);
        case FieldKind::String: return *static_cast<const std::string*>(field);
        case FieldKind::Enum: return type.enumInfo()->NameOf(*static_cast<const int32_t*>(field));
        case FieldKind::Vector2: {
            auto v = *static_cast<const Vector2*>(field);
            return json::array({v.x, v.y});
        }
        case FieldKind::Vector3: {
            auto v = *static_cast<const Vector3*>(field);
            return json::array({v.x, v.y, v.z});
        }
        case FieldKind::Vector4: {
            auto v = *static_cast<const Vector4*>(field);
            return json::array({v.x, v.y, v.z, v.w});
        }
        case FieldKind::Vector2Int: {
            auto v = *static_cast<const Vector2Int*>(field);
            return json::array({v.x, v.y});
        }
        case FieldKind::Vector3Int: {
            auto v = *static_cast<const Vector3Int*>(field);
            return json::array({v.x, v.y, v.z});
        }
        case FieldKind::Quaternion: {
            // Printed as three Euler angles, the form ReadValue takes for a three-number array.
            auto e = static_cast<const Quaternion*>(field)->eulerAngles();
            return json::array({e.x, e.y, e.z});
        }
        case FieldKind::Color: {
            auto c = *static_cast<const Color*>(field);
            return json::array({c.r, c.g, c.b, c.a});
        }
        case FieldKind::Curve: {
            json keys = json::array();
            // Tangents are written out, so ReadCurve would take these keys as given and compute no
            // slopes.
            for (const auto& k : static_cast<const AnimationCurve*>(field)->keys())
                keys.push_back(json::array({k.time, k.value, k.inTangent, k.outTangent}));
            return keys;
        }
        case FieldKind::Array: {
            json arr = json::array();
            const ArrayOps& ops = *type.array;
            size_t n = ops.size(field);
            for (size_t i = 0; i < n; ++i) arr.push_back(DumpValue(ops.at(const_cast<void*>(field), i), ops.element()));
            return arr;
        }
        case FieldKind::Record: return DumpFields(field, *type.record());
        case FieldKind::Ref: {
            Object* o = type.ref->get(field);
            if (!o) return nullptr;
            // Names the target without printing its contents, so objects that refer to each other
            // do not lead to endless recursion.
            return o->GetTypeInfo().name + " '" + o->name() + "'";
        }
        case FieldKind::Event: {
            json arr = json::array();
            for (const auto& c : static_cast<const EventList*>(field)->calls)
                arr.push_back(json{{"target", c.target ? c.target->name() : std::string()}, {"method", c.method}});
            return arr;
        }
    }
    return nullptr;
}

}  // namespace

// Fills an asset the caller has already created. False means the text could not be used or an
// error was counted while reading; in the second case the fields that could be read stay set.
bool ContentLoader::LoadAssetFields(Object* asset, std::string_view text, const std::string& file) {
    Reader reader(file);
    json doc;
    if (!reader.Parse(text, doc)) return false;
    if (!doc.is_object()) {
        reader.Error("", "expected an object", &doc);
        return false;
    }
    // Taken after parsing, since a parse failure has returned already; from here on, a raised
    // count is the only sign of a problem.
    size_t before = g_errorCount;
    reader.ReadFields(asset, asset->GetTypeInfo(), doc, "", {"type"});
    reader.CheckLater(asset, asset->GetTypeInfo().name);
    reader.ResolveAll();
    return g_errorCount == before;
}

// Lets a caller learn which type to create before it has an object to fill. The same text can then
// go to LoadAssetFields, which skips "type". An empty result means failure, already reported.
std::string ContentLoader::AssetTypeName(std::string_view text, const std::string& file) {
    Reader reader(file);
    json doc;
    if (!reader.Parse(text, doc)) return "";
    if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string()) {
        reader.Error("type", "a settings asset names its \"type\"");
        return "";
    }
    return doc["type"].get<std::string>();
}

GameObject* ContentLoader::LoadPrefab(std::string_view text, const std::string& file,
                                      const std::function<void(GameObject*)>& built) {
    Reader reader(file);
    json doc;
    if (!reader.Parse(text, doc)) return nullptr;
    GameObject* root = reader.ReadObject(doc, "");
    if (!root) return nullptr;
    // The root is registered before resolving, so paths inside a template start with the name of
    // its root object.
    reader._roots.push_back(root);
    // Runs while references are still unresolved, so a caller can record the template under its
    // name before a "prefab:" reference, even one to itself, asks for it.
    if (built) built(root);
    reader.ResolveAll();
    return root;
}

namespace {
std::vector<GameObject*> BuildScene(Reader& reader, const json& doc) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        reader.Error("objects", "a scene lists its \"objects\"");
        return {};
    }
    const json& objects = doc["objects"];
    // The whole scene is built before anything is resolved, so an object may refer to one listed
    // after it. Entries that give no object are dropped, while the index in error paths remains
    // that of the document.
    for (size_t i = 0; i < objects.size(); ++i)
        if (GameObject* go = reader.ReadObject(objects[i], "objects[" + std::to_string(i) + "]"))
            reader._roots.push_back(go);
    reader.ResolveAll();
    return reader._roots;
}
}  // namespace

// A parsed scene kept by the caller, so that it can be built repeatedly without parsing the text
// again. `doc` is usable only when `parsed` is true.
class ContentDocument {
public:
    std::string file;
    json doc;
    bool parsed = false;
    bool built = false;  // built once: its problems were reported
};

// For a single build from text: the parsed document is dropped afterwards, and problems are
// reported on each call.
std::vector<GameObject*> ContentLoader::LoadSceneObjects(std::string_view text, const std::string& file) {
    Reader reader(file);
    json doc;
    if (!reader.Parse(text, doc)) return {};
    return BuildScene(reader, doc);
}

// Returns a document even when parsing failed. The failure is reported here and noted in `parsed`,
// and building from such a document then gives no objects.
std::shared_ptr<ContentDocument> ContentLoader::ParseDocument(std::string_view text, const std::string& file) {
    auto document = std::make_shared<ContentDocument>();
    document->file = file;
    Reader reader(file);
    document->parsed = reader.Parse(text, document->doc);
    return document;
}

std::vector<GameObject*> ContentLoader::LoadSceneObjects(ContentDocument& document) {
    if (!document.parsed) return {};
    Reader reader(document.file);
    // The first build reports problems and later ones are quiet. The flag is read before it is set
    // in the next line; the other way round, even the first build would be silent.
    reader.quiet = document.built;
    document.built = true;
    return BuildScene(reader, document.doc);
}

// A GameObject is printed with its components and, recursively, its children; another object as
// its fields plus its "type".
std::string ContentLoader::Dump(const Object* object) {
    if (!object) return "null";
    json out;
    if (auto* go = dynamic_cast<const GameObject*>(object)) {
        out["name"] = go->name();
        out["active"] = go->activeSelf();
        json comps = json::array();
        for (const auto& c : go->components()) {
            json cj = DumpFields(static_cast<const Object*>(c.get()), c->GetTypeInfo());
            cj["type"] = c->GetTypeInfo().name;
            comps.push_back(cj);
        }
        out["components"] = comps;
        json children = json::array();
        // The nested call returns text, which is parsed again so that the child appears as a JSON
        // object and not as one long quoted string.
        for (Transform* t : go->transform()->children()) children.push_back(json::parse(Dump(t->gameObject())));
        if (!children.empty()) out["children"] = children;
    } else {
        out = DumpFields(object, object->GetTypeInfo());
        out["type"] = object->GetTypeInfo().name;
    }
    return out.dump(2);
}

std::string ContentLoader::DumpField(const void* field, const FieldType& type) { return DumpValue(field, type).dump(); }

size_t ContentLoader::ErrorCount() { return g_errorCount; }

}  // namespace Pellmoor::Platform
