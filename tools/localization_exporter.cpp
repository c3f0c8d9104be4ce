// Converts the "Strings" XML to a ";"-separated table for translators, and a
// tab-separated table (as spreadsheets save it) back to the XML.
//
//   localization_exporter xml-to-csv assets/text/Strings.xml strings.csv
//   localization_exporter tsv-to-xml strings.tsv assets/text/Strings.xml
#include <cstdio>
#include <string>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "services/LocalizationExporter.h"

using namespace Pellmoor::Platform;
using namespace Pellmoor::Splashfin;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: localization_exporter xml-to-csv <Strings.xml> <out.csv>\n"
                 "       localization_exporter tsv-to-xml <table.tsv> <out.xml>\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Usage();
    std::string mode = argv[1];
    std::string input = argv[2];
    std::string output = argv[3];
    if (mode != "xml-to-csv" && mode != "tsv-to-xml") return Usage();

    std::string text;
    if (!Assets::ReadFile(input, text)) {
        Log::Error("localization_exporter: cannot read " + input);
        return 1;
    }
    LocalizationExporter exporter;
    exporter.SetWriteFiles(true);
    std::string result;
    if (mode == "xml-to-csv") {
        if (!exporter.CreateContentFromXml(text)) return 1;
        result = exporter.SaveContentToCSV();
    } else {
        if (!exporter.CreateContentFromTsv(text)) return 1;
        result = exporter.SaveContentToXML() + "\n";
    }
    if (!exporter.SaveTextToFile(result, output)) return 1;
    std::printf("%zu keys, %zu languages -> %s\n", exporter.keys().size(), exporter.languages().size(),
                output.c_str());
    return 0;
}
