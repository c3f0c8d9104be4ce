/*
 * Enters the listener in AudioSystem's list when enabled and takes it out when disabled or
 * destroyed.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace Pellmoor::Platform {

AudioListener::~AudioListener() { AudioSystem::ListenerEnabled(this, false); }

void AudioListener::OnEnable() { AudioSystem::ListenerEnabled(this, true); }

void AudioListener::OnDisable() { AudioSystem::ListenerEnabled(this, false); }

}  // namespace Pellmoor::Platform
