/*
 * Finds text resources by name under one root folder and returns their contents. Load rejects bad
 * names first, then tries a fixed list of extensions and reads the first match. SetRoot, Root and
 * Load share one static string without a lock, so set the root before other threads start loading.
 */
#include "platform/text/TextResources.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace Pellmoor::Platform {

namespace fs = std::filesystem;

namespace {
std::string& RootSlot() {
    // Initialised on first use, so the environment variable is read once and later changes to it
    // go unnoticed. An empty variable counts as unset.
    static std::string root = [] {
        const char* assets = std::getenv("SPLASHFIN_ASSETS");
        if (assets && *assets) return (fs::path(assets) / "text").string();
        return std::string("assets/text");
    }();
    return root;
}

// Order is priority: the bare name comes first, so "intro" wins over "intro.txt".
constexpr const char* kExtensions[] = {"", ".txt", ".xml", ".csv", ".json"};
} // namespace

void TextResources::SetRoot(const std::string& folder) { RootSlot() = folder; }

std::string TextResources::Root() { return RootSlot(); }

bool TextResources::IsValidName(const std::string& name) {
    if (name.empty() || name.front() == '/') return false;
    if (name.find("..") != std::string::npos) return false;
    if (name.find('\\') != std::string::npos) return false;
    if (name.find('\0') != std::string::npos) return false;
    return true;
}

std::optional<std::string> TextResources::Load(const std::string& name) {
    if (!IsValidName(name)) {
        Log::Error("text resource \"" + name + "\" has an invalid name (resource names are not paths)");
        return std::nullopt;
    }
    const fs::path root(RootSlot());
    for (const char* extension : kExtensions) {
        const fs::path file = root / (name + extension);
        std::error_code ec;
        // The error_code overload reports trouble without throwing. Directories are passed over,
        // so a folder "credits" does not hide "credits.txt".
        if (!fs::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::string bytes;
        if (in.is_open()) bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A file that exists but cannot be opened ends the search; later extensions are not tried
        // in its place.
        if (!in.is_open() || in.bad()) {
            Log::Error("text resource \"" + name + "\": cannot read " + file.string());
            return std::nullopt;
        }
        return bytes;
    }
    Log::Error("text resource \"" + name + "\" not found in " + root.string());
    return std::nullopt;
}

} // namespace Pellmoor::Platform
