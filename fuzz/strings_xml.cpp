// The "Strings" reader on any text, in every language: it reports broken
// files and never crashes; every key it yields has a text (its own name when
// the translation is empty).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "services/LocalizationManager.h"

using Pellmoor::Splashfin::LocalizationManager;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pellmoor::Fuzz::QuietLog();
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> content;
    for (const std::string& language : LocalizationManager::Languages()) {
        LocalizationManager::ReadContent(xml, language, content);
        for (const auto& [key, text] : content)
            if (text.empty() && !key.empty()) Pellmoor::Fuzz::Broken("a key with an empty text");
    }
    return 0;
}
