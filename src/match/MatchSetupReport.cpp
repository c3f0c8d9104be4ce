/*
 * Turns the state of a match into lines of text and logs them, in two separate steps. Describe
 * only gathers the lines and returns them; Print sends them out. A process-wide switch records
 * whether the report is wanted, but neither step checks it, so the caller has to ask IsEnabled
 * first.
 */
#include "match/MatchSetupReport.h"

#include <cstdio>

#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "match/DeathMatchController.h"
#include "match/ToysController.h"
#include "platform/core/Log.h"
#include "progress/UnitMaterialData.h"

namespace Pellmoor::Splashfin {

namespace {
bool& Enabled() {
    // One flag behind both the setter and the getter; it is off until SetEnabled turns it on.
    static bool enabled = false;
    return enabled;
}
}  // namespace

void MatchSetupReport::SetEnabled(bool value) { Enabled() = value; }

bool MatchSetupReport::IsEnabled() { return Enabled(); }

std::vector<std::string> MatchSetupReport::Describe(const std::string& levelName, const DeathMatchController* agents,
                                                    const ToysController* toys) {
    std::vector<std::string> lines;
    lines.push_back("level " + levelName);
    if (agents) {
        for (const auto& [id, agent] : agents->GetAgents()) {
            if (!agent) continue;
            const DeathMatchAgentMaterial* look = agent->GetAgentMaterial();
            // An agent without a look, or whose look has no material data, is reported with colour
            // -1.
            const UnitMaterialData* colour = look ? look->GetMaterialData() : nullptr;
            // A missing controller or a missing list both count as 0 toys.
            const ToysController::ToyList* owned = toys ? toys->GetOwnedOrbs(id) : nullptr;
            lines.push_back("agent " + std::to_string(id) + " name=" + agent->GetAgentName() +
                            " colour=" + std::to_string(colour ? colour->GetColorId() : -1) +
                            " toys=" + std::to_string(owned ? owned->size() : 0));
        }
    }
    lines.push_back("grey toys " + std::to_string(toys ? toys->GetIdleToys().size() : 0));
    return lines;
}

void MatchSetupReport::Print(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) Platform::Log::Info(line);
    std::fflush(stdout);
}

}  // namespace Pellmoor::Splashfin
