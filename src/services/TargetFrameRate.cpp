/*
 * Applies the stored frame-rate cap at start and switches it between the two modes on request.
 * After Start the engine's current cap is what both the mode test and the switch go by; the store
 * is only written, so that the next start finds the choice.
 */
#include "services/TargetFrameRate.h"

#include "platform/core/FieldTypes.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/storage/KeyValueStore.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void TargetFrameRate::Reflect(TypeBuilder<TargetFrameRate>& t) { t.Method("ChangeMode", &TargetFrameRate::ChangeMode); }

void TargetFrameRate::Start() {
    Device::SetVSyncCount(0);
    Engine::Get().SetTargetFrameRate(KeyValueStore::Current().GetInt(TARGET_FPS_KEY, HIGH_FPS_CAP));
}

bool TargetFrameRate::IsBatterySavingMode() const { return Engine::Get().targetFrameRate() == LOW_FPS_CAP; }

void TargetFrameRate::ChangeMode() {
    // A stored cap of 45 counts as normal mode, so the first change gives 30 and the next one 60.
    int fps = Engine::Get().targetFrameRate() == LOW_FPS_CAP ? HIGH_FPS_CAP : LOW_FPS_CAP;
    Engine::Get().SetTargetFrameRate(fps);
    KeyValueStore& store = KeyValueStore::Current();
    store.SetInt(TARGET_FPS_KEY, fps);
    store.Save();
}

}  // namespace Pellmoor::Splashfin
