/*
 * Plays the badge as a scale, a fade and a move that SetDelta starts together. Show sets the
 * starting pose and, at once or through the timer, activates the object and calls SetDelta. The
 * end of the move calls Hide, which deactivates the object, and OnDisable then kills whatever
 * tweens are left.
 */
#include "ui/PlaceDeltaAnimation.h"

#include "core/TimerBehaviour.h"
#include "platform/core/FieldTypes.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void PlaceDeltaAnimation::Reflect(TypeBuilder<PlaceDeltaAnimation>& t) {
    t.PELLMOOR_FIELD(root)
        .PELLMOOR_FIELD(canvasGroup)
        .PELLMOOR_FIELD(deltaText)
        .PELLMOOR_FIELD(targetY)
        .PELLMOOR_FIELD(secondTargetY)
        .PELLMOOR_FIELD(startOpacity)
        .PELLMOOR_FIELD(startScale)
        .PELLMOOR_FIELD(targetScale)
        .PELLMOOR_FIELD(timer)
        .Method("Hide", &PlaceDeltaAnimation::Hide);
}

// Falls back to the object's own transform, and gives null when that is not a RectTransform, so
// callers test the result.
RectTransform* PlaceDeltaAnimation::Root() {
    if (root) return root.get();
    return dynamic_cast<RectTransform*>(transform());
}

void PlaceDeltaAnimation::Show(int delta, float delay, const Vector3& position) {
    KillTweens();
    if (RectTransform* rt = Root()) {
        rt->SetLocalScale(startScale);
        rt->SetAnchoredPosition(Vector2(position.x, position.y));
    }
    if (canvasGroup) canvasGroup->alpha = startOpacity;
    // The timer may fire after the badge is gone, so the callback holds a Ref and tests it instead
    // of using a bare this.
    Ref<PlaceDeltaAnimation> self(this);
    auto pop = [self, delta] {
        if (!self) return;
        self->gameObject()->SetActive(true);
        self->SetDelta(delta);
    };
    // Without a timer the delay is dropped and the badge pops at once.
    if (timer && delay > 0.0f) {
        timer->StartTimer(delay, pop);
    } else {
        pop();
    }
}

// Can also be called without Show; it then starts from the current scale, opacity and height. The
// text carries a minus sign for a loss but no plus for a gain: -2 reads "-2", 3 reads "3".
void PlaceDeltaAnimation::SetDelta(int delta) {
    KillTweens();
    if (deltaText) deltaText->text = std::to_string(delta);
    RectTransform* rt = Root();
    if (!rt) return;
    _scaleT = Tweens::Scale(rt, targetScale, 0.25f).SetEase(Ease::InOutSine);
    if (canvasGroup) {
        Ref<CanvasGroup> group = canvasGroup;
        auto get = [group] { return group ? group->alpha : 0.0f; };
        auto set = [group](float a) {
            if (group) group->alpha = a;
        };
        // Fade in, hold and fade out take 0.25 + 1.0 + 0.75 = 2 s, the same as the two 1 s moves
        // below, so the badge is fully transparent when Hide runs.
        _fadeS = Tweens::NewSequence();
        _fadeS.Append(Tweens::Fade(get, set, 1.0f, 0.25f).SetEase(Tweens::defaultEase()))
            .AppendInterval(1.0f)
            .Append(Tweens::Fade(get, set, 0.0f, 0.75f).SetEase(Tweens::defaultEase()))
            .SetTarget(group.get());
    }
    Ref<RectTransform> rect(rt);
    // Read once, so both targets count from the same start: with the default offsets a badge at y
    // 20 rises to 120 and then to 145, only 25 more.
    const float y0 = rt->anchoredPosition().y;
    auto getY = [rect] { return rect ? rect->anchoredPosition().y : 0.0f; };
    auto setY = [rect](float y) {
        if (rect) rect->SetAnchoredPosition(Vector2(rect->anchoredPosition().x, y));
    };
    Ref<PlaceDeltaAnimation> self(this);
    _moveS = Tweens::NewSequence();
    _moveS.Append(Tweens::To(getY, setY, y0 + targetY, 1.0f).SetEase(Ease::InOutQuad))
        .Append(Tweens::To(getY, setY, y0 + secondTargetY, 1.0f).SetEase(Ease::InOutSine))
        .SetTarget(rt)
        .OnComplete([self] {
            if (self) self->Hide();
        });
}

void PlaceDeltaAnimation::Hide() {
    // Stops a delayed pop that is still waiting, which would otherwise activate the badge again
    // after it was hidden.
    if (timer) timer->StopTimer();
    gameObject()->SetActive(false);
}

void PlaceDeltaAnimation::KillTweens() {
    _scaleT.Kill();
    _fadeS.Kill();
    _moveS.Kill();
}

void PlaceDeltaAnimation::OnDisable() { KillTweens(); }

}  // namespace Pellmoor::Splashfin
