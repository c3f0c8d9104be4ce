// Converts the "Strings" XML to a ";"-separated table for translators, and a
// tab-separated table (as spreadsheets save it) back to the XML.
//
//   localization_exporter xml-to-csv assets/text/Strings.xml strings.csv
//   localization_exporter tsv-to-xml strings.tsv assets/text/Strings.xml
#include <string>
#include <vector>

#include "services/LocalizationExporter.h"

using Pellmoor::Splashfin::LocalizationExporter;

int main(int argc, char** argv) { return LocalizationExporter::RunTool(std::vector<std::string>(argv + 1, argv + argc)); }
