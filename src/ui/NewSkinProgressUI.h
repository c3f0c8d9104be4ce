#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "ui/SmoothValueLabel.h"

namespace Pellmoor::Splashfin {

class SimpleSlider;

// The way to the next skin, in percent: a counting number and a bar that
// follows it.
class NewSkinProgressUI : public Platform::Behaviour, public SmoothValueLabel::IListener {
    PELLMOOR_OBJECT(NewSkinProgressUI, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<NewSkinProgressUI>& t);

    Platform::Ref<SmoothValueLabel> valueLabel;
    Platform::Ref<SimpleSlider> valueSlider;

    void SetNewSkinValue(int oldPercent, int newPercent);
    void OnValueChanged(float value) override;
};

}  // namespace Pellmoor::Splashfin
