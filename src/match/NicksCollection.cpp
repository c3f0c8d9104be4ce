#include "match/NicksCollection.h"

#include "platform/assets/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(NicksCollection)

void NicksCollection::Reflect(TypeBuilder<NicksCollection>& t) {
    t.Field("sourceText", &NicksCollection::sourceText).Field("nicks", &NicksCollection::nicks);
}

std::string NicksCollection::GetRandomNick() const {
    if (nicks.empty()) {
        Log::Error("NicksCollection '" + name() + "' has no nicks; using \"" + kFallbackNick + "\"");
        return kFallbackNick;
    }
    return nicks[static_cast<size_t>(Random::Range(0, static_cast<int>(nicks.size())))];
}

}  // namespace Pellmoor::Splashfin
