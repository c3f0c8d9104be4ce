#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class PlayerData;

// Told by the screen switcher whenever the gameplay screen is shown. It only
// counts the match starts of the first level; no tutorial flow reads the
// count yet.
class TutorialController : public Platform::Behaviour {
    PELLMOOR_OBJECT(TutorialController, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<TutorialController>& t);

    Platform::Ref<PlayerData> playerData;

    void OnGameStart();
    int GetStep() const { return _step; }

private:
    int _step = 0;
};

}  // namespace Pellmoor::Splashfin
