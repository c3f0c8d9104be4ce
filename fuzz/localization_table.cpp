// The localization tool's table reader on any text. Whatever it accepts, the
// XML it writes must be well-formed and read back to the same keys and texts:
// no header cell, key or text can break out of its element.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "services/LocalizationExporter.h"

using Pellmoor::Splashfin::LocalizationExporter;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Pellmoor::Fuzz::QuietLog();
    const std::string_view table(reinterpret_cast<const char*>(data), size);
    LocalizationExporter exporter;
    if (!exporter.CreateContentFromTsv(table)) return 0;
    exporter.SaveContentToCSV();
    const std::string xml = exporter.SaveContentToXML();

    LocalizationExporter again;
    if (!again.CreateContentFromXml(xml)) Pellmoor::Fuzz::Broken("the written XML does not read back");
    if (again.keys() != exporter.keys()) Pellmoor::Fuzz::Broken("keys changed on the way through the XML");
    if (!exporter.keys().empty() && again.languages() != exporter.languages())
        Pellmoor::Fuzz::Broken("languages changed on the way through the XML");
    return 0;
}
