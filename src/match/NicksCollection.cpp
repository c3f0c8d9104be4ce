/*
 * Draws names from the pool, either freely or avoiding those already in use. The second way falls
 * back on the first, which also deals with an empty pool.
 */
#include "match/NicksCollection.h"

#include <algorithm>

#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void NicksCollection::Reflect(TypeBuilder<NicksCollection>& t) {
    t.PELLMOOR_FIELD(sourceText).PELLMOOR_FIELD(nicks);
}

std::string NicksCollection::GetRandomNick() const {
    if (nicks.empty()) {
        Log::Error("NicksCollection '" + name() + "' has no nicks; using \"" + kFallbackNick + "\"");
        return kFallbackNick;
    }
    return nicks[static_cast<size_t>(Random::Range(0, static_cast<int>(nicks.size())))];
}

std::string NicksCollection::GetRandomNickExcept(const std::vector<std::string>& taken) const {
    // Positions are kept, not names: with a pool of A, B, C and B taken, this holds 0 and 2, and a
    // draw of 1 gives C.
    std::vector<size_t> free;
    free.reserve(nicks.size());
    for (size_t i = 0; i < nicks.size(); ++i)
        if (std::find(taken.begin(), taken.end(), nicks[i]) == taken.end()) free.push_back(i);
    if (free.empty()) return GetRandomNick();
    return nicks[free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))]];
}

}  // namespace Pellmoor::Splashfin
