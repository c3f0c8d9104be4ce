#include "ui/ButtonNotificationMark.h"

#include "platform/assets/FieldTypes.h"
#include "platform/scene/GameObject.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

PELLMOOR_OBJECT_IMPL(ButtonNotificationMark)

void ButtonNotificationMark::Reflect(TypeBuilder<ButtonNotificationMark>& t) {
    t.Field("notificationMarks", &ButtonNotificationMark::notificationMarks)
        .Method("ShowNotification", &ButtonNotificationMark::ShowNotification);
}

void ButtonNotificationMark::ShowNotification(bool value) {
    for (const Ref<GameObject>& mark : notificationMarks)
        if (mark) mark->SetActive(value);
}

}  // namespace Pellmoor::Splashfin
