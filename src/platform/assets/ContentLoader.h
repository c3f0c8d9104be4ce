#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Pellmoor::Platform {

class GameObject;
class Object;
class TypeInfo;
struct FieldType;

// A content document read and parsed once. Objects can be built from it as
// often as wanted (the main scene is built again for every match) without
// reading or parsing the file again; its problems are reported by the first
// parse and the first build only, so a reloaded scene does not repeat them.
class ContentDocument;

// Reads authored content (JSON, comments allowed) into objects through their
// field lists. Every problem is logged as "<file>: <path in the document>:
// <what> (<value>)" and loading goes on with the field's default.
//
// Object documents:
//   { "name": "Duck", "active": true, "tag": "Agent", "layer": "Default",
//     "position": [0,0,0], "rotation": [0,90,0], "scale": 1,
//     "components": [ { "type": "TimerBehaviour", "enabled": false, ... } ],
//     "children": [ ... ] }
// An entry { "prefab": "Name", ... } copies a template and applies the name,
// placement, listed components (fields set on the existing component of that
// type, or a new one) and extra children.
//
// References: "Root/Child" (an object of the document, its first root named
// first), "Root/Child:TypeName" (a component on it), "prefab:Name" (a
// template), "asset:Name" or a bare name for settings assets; null empties.
// Callback lists: [ { "target": "...", "method": "Name", "arg": value } ].
class ContentLoader {
public:
    // Fills a settings asset from { "type": "...", <fields> }.
    static bool LoadAssetFields(Object* asset, std::string_view json, const std::string& file);
    // The type named in a settings asset document, or "" when unreadable.
    static std::string AssetTypeName(std::string_view json, const std::string& file);
    // Builds a detached object tree (a template) from an object document.
    // `built` is told about the root before references are resolved, so
    // content that refers back to this template finds it.
    static GameObject* LoadPrefab(std::string_view json, const std::string& file,
                                  const std::function<void(GameObject*)>& built = {});
    // Builds the roots of a scene document { "objects": [ ... ] }, detached;
    // the caller places and wakes them.
    static std::vector<GameObject*> LoadSceneObjects(std::string_view json, const std::string& file);
    // Parses a document once (a broken one is reported here and builds nothing).
    static std::shared_ptr<ContentDocument> ParseDocument(std::string_view json, const std::string& file);
    // Builds the roots of a parsed scene document, as LoadSceneObjects does.
    static std::vector<GameObject*> LoadSceneObjects(ContentDocument& document);
    // Prints an object's editor fields as JSON, for debugging.
    static std::string Dump(const Object* object);
    // One field's value as compact JSON, in the form content writes it.
    static std::string DumpField(const void* field, const FieldType& type);
    // Number of problems reported since start (tests read it).
    static size_t ErrorCount();
};

}  // namespace Pellmoor::Platform
