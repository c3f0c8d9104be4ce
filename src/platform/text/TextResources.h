#pragma once
#include <optional>
#include <string>

namespace Pellmoor::Platform {

// Text resources by name from one folder (by default "assets/text", or
// "$SPLASHFIN_ASSETS/text" when that variable is set). A name is a resource
// name, not a path: it may contain "/" to reach a subfolder, but never "..",
// a leading "/" or a backslash. The file is "<root>/<name>" with the first of
// the extensions "", ".txt", ".xml", ".csv", ".json" that exists.
class TextResources {
public:
    static void SetRoot(const std::string& folder);
    static std::string Root();

    // The file's bytes, unchanged (line ends included). A missing resource or
    // an invalid name logs an error and gives nullopt.
    static std::optional<std::string> Load(const std::string& name);

    static bool IsValidName(const std::string& name);
};

} // namespace Pellmoor::Platform
