/*
 * Finds content by name under one root folder and keeps what it has loaded: settings assets,
 * prefab templates and scene documents. Settings and prefabs go through a name-to-path index that
 * is built on first need and kept until Reset, while a scene's path is made directly from its
 * name. Load, LoadPrefab and SceneDocument look in their cache first and go to disk only on a
 * miss. The caches own the assets and scene documents, so pointers to them end with Reset.
 */
#include "platform/assets/Assets.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "platform/assets/ContentLoader.h"
#include "platform/core/TypeInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/ScriptableObject.h"

namespace fs = std::filesystem;

namespace Pellmoor::Platform {

namespace {
// All state shared by the Assets functions. Assets are owned here, whereas a prefab is held by a
// Ref that can turn null when its object is destroyed. The loading flag is true while a template
// is being built.
struct State {
    std::string root;
    bool indexed = false;
    std::map<std::string, std::string> settingsFiles;
    std::map<std::string, std::string> prefabFiles;
    std::map<std::string, std::unique_ptr<Object>> assets;
    std::map<std::string, Ref<GameObject>> prefabs;
    struct SceneFile {
        std::string file;
        std::shared_ptr<ContentDocument> document;
    };
    std::map<std::string, SceneFile> scenes;
    std::map<std::string, bool> loading;
    // Names whose file could not be read or parsed: a broken file is
    // reported once, not at every scene load that asks for it again.
    std::set<std::string> failed;
};
// A function-local static is constructed on first use, so it is ready even for calls made during
// static initialisation.
State& S() {
    static State s;
    return s;
}

// The key is the file name without folder or extension, so prefabs/birds/Duck.json becomes "Duck"
// and subfolders do not separate names. A missing folder adds nothing, and an iteration error ends
// the walk with what was found so far.
void IndexFolder(const fs::path& folder, std::map<std::string, std::string>& out) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        std::string name = it->path().stem().string();
        // emplace leaves an existing entry alone, so the file met first wins and pos still gives
        // its path for the message. Directory iteration order is unspecified, so which one comes
        // first is not fixed.
        auto [pos, fresh] = out.emplace(name, it->path().string());
        if (!fresh) Log::Error("content: two files are named '" + name + "': " + pos->second + " and " + it->path().string());
    }
}

void EnsureIndex() {
    State& s = S();
    if (s.indexed) return;
    // The scan happens once; files added to the folders later are not seen until Reset clears this
    // flag.
    s.indexed = true;
    if (s.root.empty()) s.root = Assets::DefaultRoot();
    IndexFolder(fs::path(s.root) / "settings", s.settingsFiles);
    IndexFolder(fs::path(s.root) / "prefabs", s.prefabFiles);
}

// Keeps a name to a single path component. Two dots are refused anywhere, so "a..b" fails as well.
bool SafeName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}
}  // namespace

// The caches and index hold content from the old root, so they go first. An empty folder makes the
// next use look up the default root again.
void Assets::SetRoot(const std::string& folder) {
    Reset();
    S().root = folder;
}

const std::string& Assets::Root() {
    State& s = S();
    if (s.root.empty()) s.root = DefaultRoot();
    return s.root;
}

// Order is priority, as DefaultRoot takes the first match. For /opt/game/bin/ the list starts with
// /opt/game/bin/assets, then /opt/game/assets. Normalising works on the text alone, so the folders
// need not exist.
std::vector<std::string> Assets::ContentCandidates(const std::string& exeDir) {
    std::vector<std::string> out;
    if (!exeDir.empty()) {
        const fs::path base(exeDir);
        out.push_back((base / "assets").lexically_normal().string());
        out.push_back((base / ".." / "assets").lexically_normal().string());
#ifdef SPLASHFIN_DATA_SUBDIR
        out.push_back((base / ".." / "share" / SPLASHFIN_DATA_SUBDIR / "assets").lexically_normal().string());
#endif
    }
#ifdef SPLASHFIN_INSTALL_ASSET_DIR
    out.push_back(SPLASHFIN_INSTALL_ASSET_DIR);
#endif
    return out;
}

std::string Assets::DefaultRoot() {
    // A non-empty environment value wins without a check that the folder exists.
    if (const char* env = std::getenv("SPLASHFIN_ASSETS"); env && *env) return env;
    std::string exeDir;
    // SDL hands over a string the caller must release with SDL_free. When it returns null, exeDir
    // stays empty and the candidates relative to the executable drop out.
    if (char* base = SDL_GetBasePath()) {
        exeDir = base;
        SDL_free(base);
    }
    for (const std::string& candidate : ContentCandidates(exeDir)) {
        std::error_code ec;
        if (fs::is_directory(fs::path(candidate) / "scenes", ec)) return candidate;
    }
    // A relative path, so it depends on the working directory.
    return "assets";
}

// Binary mode keeps the bytes as stored, without newline translation. If the file cannot be
// opened, out is left untouched; an empty file gives an empty string and true.
bool Assets::ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Resolves a path relative to the root and refuses one that ends up outside it. The target need
// not exist, since weakly_canonical accepts a missing tail, so true does not mean the file can be
// read. On false, out is unchanged.
bool Assets::ContentPath(const std::string& relative, std::string& out) {
    if (relative.empty() || relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos)
        return false;
    const fs::path path(relative);
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return false;
    for (const fs::path& part : path)
        if (part == "..") return false;
    std::error_code ec;
    // Both sides are resolved through symbolic links before comparing; otherwise a link inside the
    // root could lead elsewhere and still look contained.
    const fs::path root = fs::weakly_canonical(fs::path(Root()), ec);
    if (ec) return false;
    const fs::path full = fs::weakly_canonical(root / path, ec);
    if (ec) return false;
    // Compares whole path components: /data/assets2/x does not pass for root /data/assets, though
    // it would as a plain string prefix.
    auto [rootEnd, fullIt] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    if (rootEnd != root.end()) return false;
    out = full.string();
    return true;
}

Object* Assets::Load(const std::string& name) {
    State& s = S();
    // Checked before the index, so registered assets are found without having a file.
    if (auto it = s.assets.find(name); it != s.assets.end()) return it->second.get();
    if (s.failed.count(name)) return nullptr;
    EnsureIndex();
    auto file = s.settingsFiles.find(name);
    if (file == s.settingsFiles.end()) {
        Log::Error("content: no settings asset named '" + name + "'");
        return nullptr;
    }
    std::string text;
    if (!ReadFile(file->second, text)) {
        Log::Error("content: cannot read " + file->second);
        return nullptr;
    }
    std::string typeName = ContentLoader::AssetTypeName(text, file->second);
    if (typeName.empty()) {
        s.failed.insert(name);
        return nullptr;
    }
    const TypeInfo* type = TypeInfo::Find(typeName);
    if (!type || !type->isAsset || !type->create) {
        Log::Error(file->second + ": type: unknown settings asset type (\"" + typeName + "\")");
        s.failed.insert(name);
        return nullptr;
    }
    std::unique_ptr<Object> asset(type->create());
    asset->SetName(name);
    Object* raw = asset.get();
    // Registered before its fields load, so assets may refer to each other.
    s.assets[name] = std::move(asset);
    ContentLoader::LoadAssetFields(raw, text, file->second);
    // Runs after the fields are filled because OnLoaded may read them, as AnimatorController does
    // to compile its transitions. A Load of the same name during field loading gets the object
    // before this call.
    if (auto* so = dynamic_cast<ScriptableObject*>(raw)) so->OnLoaded();
    return raw;
}

GameObject* Assets::LoadPrefab(const std::string& name) {
    State& s = S();
    // A template whose object has since been destroyed leaves a null Ref here and is built again.
    if (auto it = s.prefabs.find(name); it != s.prefabs.end() && it->second) return it->second.get();
    EnsureIndex();
    auto file = s.prefabFiles.find(name);
    if (file == s.prefabFiles.end()) {
        Log::Error("content: no template named '" + name + "'");
        return nullptr;
    }
    if (s.failed.count(name)) return nullptr;
    // An outer call is still building this template and has not registered it yet, as when A
    // contains B and B contains A. Returning null ends the recursion.
    if (s.loading[name]) {
        Log::Error(file->second + ": the template contains itself");
        return nullptr;
    }
    std::string text;
    if (!ReadFile(file->second, text)) {
        Log::Error("content: cannot read " + file->second);
        return nullptr;
    }
    s.loading[name] = true;
    // The callback fills the cache, so the template can be found by name from the moment it runs,
    // not only once the loader returns.
    GameObject* root = ContentLoader::LoadPrefab(text, file->second, [&](GameObject* built) {
        built->SetName(name);
        s.prefabs[name] = Ref<GameObject>(built);
    });
    // Cleared on failure too, so the flag never outlasts the build.
    s.loading[name] = false;
    if (!root) s.failed.insert(name);
    return root;
}

// A bad name is logged, but a missing file just returns false and leaves the report to the caller.
// By then, file already holds the path that was tried.
bool Assets::ReadScene(const std::string& name, std::string& text, std::string& file) {
    if (!SafeName(name)) {
        Log::Error("content: '" + name + "' is not a scene name");
        return false;
    }
    file = (fs::path(Root()) / "scenes" / (name + ".json")).string();
    return ReadFile(file, text);
}

// A scene that cannot be read is not cached, so the next call tries the disk again.
ContentDocument* Assets::SceneDocument(const std::string& name, std::string& file) {
    State& s = S();
    if (auto it = s.scenes.find(name); it != s.scenes.end()) {
        file = it->second.file;
        return it->second.document.get();
    }
    std::string text;
    file.clear();
    if (!ReadScene(name, text, file)) return nullptr;
    // A document that does not parse is kept too: it was reported once and
    // builds an empty scene from then on.
    State::SceneFile& entry = s.scenes[name];
    entry.file = file;
    entry.document = ContentLoader::ParseDocument(text, file);
    return entry.document.get();
}

// Replaces and destroys an asset already held under this name, so earlier pointers to it become
// invalid. OnLoaded is not called here.
void Assets::Register(const std::string& name, std::unique_ptr<Object> asset) {
    asset->SetName(name);
    S().assets[name] = std::move(asset);
}

// Templates are destroyed explicitly, while assets go with their owning map. The root is kept, and
// the next lookup that needs the index scans the folders again.
void Assets::Reset() {
    State& s = S();
    for (auto& [name, ref] : s.prefabs)
        if (GameObject* go = ref.get()) Object::DestroyImmediate(go);
    s.prefabs.clear();
    s.scenes.clear();
    s.assets.clear();
    s.settingsFiles.clear();
    s.prefabFiles.clear();
    s.loading.clear();
    s.failed.clear();
    s.indexed = false;
}

// Reads every indexed settings file on each call without creating assets, so it is costly to
// repeat. Names come out sorted by the map; assets that were only registered are not listed.
std::vector<std::string> Assets::NamesOfType(const std::string& typeName) {
    EnsureIndex();
    std::vector<std::string> out;
    for (const auto& [name, path] : S().settingsFiles) {
        std::string text;
        if (ReadFile(path, text) && ContentLoader::AssetTypeName(text, path) == typeName) out.push_back(name);
    }
    return out;
}

}  // namespace Pellmoor::Platform
