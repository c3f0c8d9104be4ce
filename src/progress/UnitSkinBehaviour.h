#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Splashfin {

class SkinsCollection;
class UnitSkinBody;
struct UnitSkinData;

// Puts a skin of the catalogue on a duck model. It remembers the skin it
// shows, so asking again for the same skin does no work. Attaching the
// accessory model to the duck's bones is the skin body's job.
//
// An id not in the catalogue is logged and ignored; that includes a call made
// before the profile has been loaded (its skin id is still 0 then), which
// leaves whatever the model wears.
class UnitSkinBehaviour : public Platform::Behaviour {
    PELLMOOR_OBJECT(UnitSkinBehaviour, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<UnitSkinBehaviour>& t);

    Platform::Ref<SkinsCollection> skinsCollection;
    Platform::Ref<UnitSkinBody> skinBody;

    void Init() { _inited = true; }
    // Looks the skin up in the catalogue (unknown ids are logged and ignored).
    void ApplySkinById(int id);
    void ApplySkin(const UnitSkinData& skinData);
    int GetCurrentSkinId() const { return _currentSkinId; }
    bool IsInited() const { return _inited; }

private:
    int _currentSkinId = -1;
    bool _inited = false;
};

}  // namespace Pellmoor::Splashfin
