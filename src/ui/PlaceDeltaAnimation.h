#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace Pellmoor::Platform {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class TimerBehaviour;

// The floating badge of the leaderboard that shows the places gained (or
// lost): after a delay it pops in, rises in two steps, fades and hides.
class PlaceDeltaAnimation : public Platform::Behaviour {
    PELLMOOR_OBJECT(PlaceDeltaAnimation, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<PlaceDeltaAnimation>& t);

    Platform::Ref<Platform::RectTransform> root;
    Platform::Ref<Platform::CanvasGroup> canvasGroup;
    Platform::Ref<Platform::Text> deltaText;
    float targetY = 100.0f;
    float secondTargetY = 125.0f;  // from the same start as targetY
    float startOpacity = 0.4f;
    Platform::Vector3 startScale{0.4f, 0.4f, 0.4f};
    Platform::Vector3 targetScale{1.0f, 1.0f, 1.0f};
    Platform::Ref<TimerBehaviour> timer;

    // Placed at `position` (x, y of the anchored position) at its start
    // scale and opacity; after `delay` it is activated and pops with `delta`.
    void Show(int delta, float delay, const Platform::Vector3& position);
    void SetDelta(int delta);
    void Hide();

    bool IsAnimating() const { return _moveS.IsActive() || _fadeS.IsActive(); }

    void OnDisable() override;

private:
    Platform::RectTransform* Root();
    void KillTweens();

    Platform::Sequence _fadeS;
    Platform::Sequence _moveS;
    Platform::Tween _scaleT;
};

}  // namespace Pellmoor::Splashfin
