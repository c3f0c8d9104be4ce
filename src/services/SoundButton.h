#pragma once
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/EventSystem.h"
#include "services/SoundEffectType.h"

namespace Pellmoor::Splashfin {

// Gives a button its press and release sounds (sequential clip choice, at the
// button's position).
class SoundButton : public Platform::Behaviour,
                    public Platform::EventSystem::IPointerDownHandler,
                    public Platform::EventSystem::IPointerUpHandler {
    PELLMOOR_OBJECT(SoundButton, Platform::Behaviour)
public:
    std::string pointerDownSound;  // descriptive only
    std::string pointerUpSound;    // descriptive only
    SoundEffectType pointerDownSoundType = SoundEffectType::button_click;
    SoundEffectType pointerUpSoundType = SoundEffectType::none;

    static void Reflect(Platform::TypeBuilder<SoundButton>& t);

    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnPointerUp(Platform::PointerEventData& data) override;
    void PlayDownSound();
    void PlayUpSound();

private:
    void Play(SoundEffectType type);
};

}  // namespace Pellmoor::Splashfin
