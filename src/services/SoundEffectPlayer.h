#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "services/SoundEffectType.h"

namespace Pellmoor::Splashfin {

// Plays one sound effect at its object's position, when enabled and on
// request, after `delay` seconds.
class SoundEffectPlayer : public Platform::Behaviour {
    PELLMOOR_OBJECT(SoundEffectPlayer, Platform::Behaviour)
public:
    std::string soundKey;  // descriptive only
    SoundEffectType soundType = SoundEffectType::none;
    float delay = 0.0f;
    bool playOnEnable = true;
    bool chooseRandom = true;
    float timer = 0.0f;

    static void Reflect(Platform::TypeBuilder<SoundEffectPlayer>& t);

    void OnEnable() override;
    void Update() override;
    void PlaySound();

private:
    void Play();
};

}  // namespace Pellmoor::Splashfin
