#include "bots/DMBotBrain.h"

#include "bots/ActionDMFindToy.h"
#include "platform/assets/FieldTypes.h"
#include "platform/scene/Transform.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(DMBotBrain)

void DMBotBrain::Reflect(TypeBuilder<DMBotBrain>& t) {
    t.Field("thinkPeriod", &DMBotBrain::thinkPeriod)
        .Field("findToy", &DMBotBrain::findToy)
        .Field("targetArriveDistance", &DMBotBrain::targetArriveDistance)
        .Field("targetCloseCheckDSqr", &DMBotBrain::targetCloseCheckDSqr)
        .Field("inputDumping", &DMBotBrain::inputDumping);
}

void DMBotBrain::SetAgentId(int id) {
    if (findToy) findToy->SetAgentId(id);
}

void DMBotBrain::Think() {}

void DMBotBrain::CheckCollectableTarget(Transform* target) {
    if (target && _currentTarget.get() == target) {
        ClearTarget();
        Think();
    }
}

void DMBotBrain::Stop() {
    ClearTarget();
    setEnabled(false);
}

}  // namespace Pellmoor::Splashfin
