/*
 * Builds a task's text form from its id and the names of its two enum values.
 */
#include "progress/Task.h"

#include "platform/text/Formatter.h"

namespace Pellmoor::TaskSystem {

using Platform::Formatter;

std::string Task::ToString() const {
    // The null pointers are never read; their type alone selects the enum's name table.
    const auto& actions = *PellmoorEnumInfo(static_cast<TaskActionType*>(nullptr));
    const auto& helpers = *PellmoorEnumInfo(static_cast<TaskHelperType*>(nullptr));
    return Formatter::Format("{0};{1};{2}", {taskId, actions.NameOf(int(actionType)), helpers.NameOf(int(helperType))});
}

}  // namespace Pellmoor::TaskSystem
