#pragma once
#include <string>
#include <vector>

#include "app/BalanceTable.h"

namespace Pellmoor::Splashfin {

// report.html of a balance report: one self-contained page (inline CSS and
// SVG, no script, nothing fetched) that opens from disk in any browser, with
// the charts a designer reads per level and the table of levels.csv.
class BalanceReportPage {
public:
    struct Meta {
        unsigned long long firstSeed = 0, lastSeed = 0;
        int matchesPerSeed = 0;
        int matchesPlayed = 0;
        double wallSeconds = 0;
        std::vector<std::string> failed;  // one line per seed left out
    };

    static std::string Render(const std::vector<BalanceTable::LevelStats>& levels, const Meta& meta);

    // Text made safe inside HTML elements and attributes.
    static std::string Escape(const std::string& text);
};

}  // namespace Pellmoor::Splashfin
