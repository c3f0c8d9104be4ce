#pragma once
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

// The notification dot(s) of a button: all shown or all hidden together.
class ButtonNotificationMark : public Platform::Behaviour {
    PELLMOOR_OBJECT(ButtonNotificationMark, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<ButtonNotificationMark>& t);

    std::vector<Platform::Ref<Platform::GameObject>> notificationMarks;

    void ShowNotification(bool value);
};

}  // namespace Pellmoor::Splashfin
