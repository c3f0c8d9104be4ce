/*
 * Creates the sound manager from a template and registers it as the shared instance, unless one is
 * already registered. Registration comes last, after the copy is known to hold a SoundManager, so
 * a failed attempt leaves nothing registered and a later loader can try again.
 */
#include "services/SoundManagerLoader.h"

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "services/SoundManager.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void SoundManagerLoader::Reflect(TypeBuilder<SoundManagerLoader>& t) {
    t.PELLMOOR_FIELD(soundManagerTemplate);
}

void SoundManagerLoader::Start() {
    if (SoundManager::IsExists()) return;
    if (!soundManagerTemplate) {
        Log::Error("SoundManagerLoader: no sound manager template is set; the game plays without sound");
        return;
    }
    GameObject* copy = Instantiate(soundManagerTemplate.get(), Vector3::zero(), Quaternion::identity());
    // Null covers both a failed copy and a copy without the component, so past the check below
    // `copy` is known to exist.
    SoundManager* manager = copy ? copy->GetComponent<SoundManager>() : nullptr;
    if (!manager) {
        Log::Error("SoundManagerLoader: the sound manager template has no SoundManager");
        if (copy) Object::Destroy(copy);
        return;
    }
    SoundManager::SetInstance(manager);
    World::Get().DontDestroyOnLoad(copy);
}

}  // namespace Pellmoor::Splashfin
