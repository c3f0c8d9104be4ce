/*
 * Runs TypeOf for the bot brain, its finders, the wander action, the path components and the
 * random mover.
 */
#include "bots/BotsModule.h"

#include "bots/ActionDMFindCoin.h"
#include "bots/ActionDMFindEnemy.h"
#include "bots/ActionDMFindToy.h"
#include "bots/ActionDMWander.h"
#include "bots/AIPath.h"
#include "bots/AIPathFollower.h"
#include "bots/RandomMover.h"
#include "bots/DMBotBrain.h"
#include "platform/core/FieldTypes.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void BotsModule::Register() {
    // The results are dropped: the calls matter for their effect, and a type not listed is not
    // covered by Register.
    TypeOf<DMBotBrain>();
    TypeOf<ActionDMFindToy>();
    TypeOf<ActionDMFindCoin>();
    TypeOf<ActionDMFindEnemy>();
    TypeOf<ActionDMWander>();
    TypeOf<AIPath>();
    TypeOf<AIPathFollower>();
    TypeOf<RandomMover>();
}

}  // namespace Pellmoor::Splashfin
