#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Pellmoor::Platform {

class ContentDocument;
class GameObject;
class Object;

// The content folder and everything loaded from it for the whole run:
// settings assets (assets/settings/**.json), templates (assets/prefabs/**.json)
// and scene documents (assets/scenes/<name>.json). Assets are found by their
// file name without extension and loaded on first use.
class Assets {
public:
    // Sets the content folder (the folder holding settings/, prefabs/, ...).
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    // The default content folder: $SPLASHFIN_ASSETS, else the first of
    // ContentCandidates(the executable's folder) that exists, else ./assets.
    static std::string DefaultRoot();
    // Where content is looked for, in order, for a program in `exeDir`: next
    // to it (a build folder links its assets there), one folder up (tools
    // and benchmarks in sub-folders of a build), the installed layout
    // relative to it (<prefix>/bin -> <prefix>/share/<name>/assets, so a
    // moved or staged install still finds its own content), then the
    // install prefix the build was configured with. The source tree is never
    // among them: a build must not depend on the machine it was made on.
    static std::vector<std::string> ContentCandidates(const std::string& exeDir);

    // A settings asset by name, loaded on first use; null (logged) when there
    // is none or it cannot be read.
    static Object* Load(const std::string& name);
    template <class T> static T* Load(const std::string& name) { return dynamic_cast<T*>(Load(name)); }
    // A template by name (a detached object tree), loaded on first use.
    static GameObject* LoadPrefab(const std::string& name);
    // The text of a scene document, or empty when there is none.
    static bool ReadScene(const std::string& name, std::string& text, std::string& file);
    // A scene document, read and parsed on first use and kept for the run
    // (the main scene is built again after every match); null when the file
    // is missing or unreadable. `file` names the file either way.
    static ContentDocument* SceneDocument(const std::string& name, std::string& file);

    // Adds an asset made by code under a name (tests, generated content).
    static void Register(const std::string& name, std::unique_ptr<Object> asset);
    // Forgets everything loaded (tests start over with it).
    static void Reset();
    // Names of the settings assets of a type found in the content.
    static std::vector<std::string> NamesOfType(const std::string& typeName);

    // Reads a whole file; false when it cannot be read.
    static bool ReadFile(const std::string& path, std::string& out);
    // The file a content path names, under the content root: a path given in
    // content ("textures/duck.png") is relative to the root and stays inside
    // it. Absolute paths, ".." steps, backslashes and NUL bytes are refused
    // (false), as is a path that leads out of the root through a link.
    static bool ContentPath(const std::string& relative, std::string& out);
};

}  // namespace Pellmoor::Platform
