#pragma once
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

namespace Pellmoor::Platform {
class RectTransform;
class Text;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DeathMatchController;
class PlayerData;

// The opponents-left counter: the current and next level numbers, "N
// players left", and a bar that fills as opponents are knocked out (empty
// at the start, full when nobody is left; full as well in a match that
// began without opponents). A kill marks it dirty; the next frame refreshes
// the text, bounces the counter and moves the bar.
class LevelProgressUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(LevelProgressUI, Platform::Behaviour)
public:
    static constexpr float kFillTime = 0.25f;

    static void Reflect(Platform::TypeBuilder<LevelProgressUI>& t);

    Platform::Ref<PlayerData> playerData;
    Platform::Ref<DeathMatchController> dmController;
    bool showFill = true;
    Platform::Ref<Platform::Text> currentLevelLabel;
    Platform::Ref<Platform::Text> nextLevelLabel;
    Platform::Ref<Platform::Text> progressLabel;
    Platform::Ref<Platform::RectTransform> fillImage;
    Platform::Ref<Platform::Transform> unitsCounter;
    float animationTime = 0.25f;  // one bounce, half out and half back

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnUnitKill() { _dirty = true; }
    void UpdateProgress();

    // The share of the bar the counts ask for, 0 … 1.
    static float FillShare(int opponentsLeft, int opponentsAtStart);
    int GetTotalPlayersCount() const { return _totalPlayersCount; }
    int GetCurrentPlayersCount() const { return _currentPlayersCount; }
    float GetFillWidth() const { return _lastLambda; }

private:
    void SetFillWidth(float width);

    int _totalPlayersCount = 0;
    int _currentPlayersCount = 0;
    float _maxWidth = 0.0f;  // read from the layout on the first enable
    Platform::Tween _tweener;
    float _lastLambda = 0.0f;
    bool _dirty = false;
};

}  // namespace Pellmoor::Splashfin
