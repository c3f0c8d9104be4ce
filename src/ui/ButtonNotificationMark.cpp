/*
 * Shows or hides a button's notification marks by setting the same active state on each one.
 */
#include "ui/ButtonNotificationMark.h"

#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void ButtonNotificationMark::Reflect(TypeBuilder<ButtonNotificationMark>& t) {
    t.PELLMOOR_FIELD(notificationMarks)
        .Method("ShowNotification", &ButtonNotificationMark::ShowNotification);
}

void ButtonNotificationMark::ShowNotification(bool value) {
    // Empty references are skipped, so one unset mark does not stop the others from changing.
    for (const Ref<GameObject>& mark : notificationMarks)
        if (mark) mark->SetActive(value);
}

}  // namespace Pellmoor::Splashfin
