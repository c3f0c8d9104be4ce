#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace Pellmoor::Platform {

PELLMOOR_OBJECT_IMPL(AudioListener)

AudioListener::~AudioListener() { AudioSystem::ListenerEnabled(this, false); }

void AudioListener::OnEnable() { AudioSystem::ListenerEnabled(this, true); }

void AudioListener::OnDisable() { AudioSystem::ListenerEnabled(this, false); }

}  // namespace Pellmoor::Platform
