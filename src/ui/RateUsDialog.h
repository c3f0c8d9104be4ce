#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
}

namespace Pellmoor::Splashfin {

class RateUsManager;

// The rate-us dialog of the main scene. While this component is on, the
// manager's ShowRateUsDialog opens `dialog`; a scene without it leaves the
// callback empty, and the manager then keeps the profile's one offer.
class RateUsDialog : public Platform::Behaviour {
    PELLMOOR_OBJECT(RateUsDialog, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<RateUsDialog>& t);

    Platform::Ref<RateUsManager> rateUsManager;
    Platform::Ref<Platform::GameObject> dialog;

    void OnEnable() override;
    void OnDisable() override;

    void Show();
    // Bound to the rate button: opens the store page and closes.
    void OnRateClick();
    // Bound to the dismiss button.
    void Close();
    bool IsOpen() const;
};

}  // namespace Pellmoor::Splashfin
