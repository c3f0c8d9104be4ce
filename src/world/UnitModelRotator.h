#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/EventSystem.h"

namespace Pellmoor::Platform {
class Transform;
}

namespace Pellmoor::Splashfin {

// Drag-to-spin for a model shown in a preview: a drag across the whole
// screen width turns the model once, against the drag direction. The model
// is put back to its start rotation whenever the component is enabled.
class UnitModelRotator : public Platform::Behaviour, public Platform::EventSystem::IDragHandler {
    PELLMOOR_OBJECT(UnitModelRotator, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitModelRotator>& t);

    Platform::Ref<Platform::Transform> objectToRotate;
    Platform::Vector3 startRotation{0, 0, 0};  // world Euler angles

    void OnEnable() override;
    void OnDrag(Platform::PointerEventData& data) override;

private:
    void ApplyRotation(const Platform::Vector3& angles);
};

}  // namespace Pellmoor::Splashfin
