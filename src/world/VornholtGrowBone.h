#pragma once
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class GameObject;
class Transform;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

// Lengthens an agent's body as its stepped power grows: the chain between
// `topBone` and `bottomBone` gains body segments when the power crosses the
// thresholds of `segmentsSettings` (x = power, y = members in all), and
// after every frame the members are spread evenly between the two bones.
// It only grows; the death effect disables it, which stops its tweens.
//
// `segmentSpacing` moves the bottom bone back by that much (in its parent's
// frame) for every member beyond the first two, so a grown body is longer
// and not only fuller; zero keeps the bones where they were authored.
class VornholtGrowBone : public Platform::Behaviour {
    PELLMOOR_OBJECT(VornholtGrowBone, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<VornholtGrowBone>& t);

    Platform::Ref<Platform::Transform> root;  // authored; not read
    Platform::Vector2 posSpeed{20, 4};        // authored tuning; not read
    Platform::Vector2 rotSpeed{20, 7};        // authored tuning; not read
    int maxPower = 500;                       // authored; not read
    Platform::Ref<Platform::Transform> topBone;
    Platform::Ref<Platform::Transform> bottomBone;
    Platform::Ref<Platform::GameObject> bodySegmentTemplate;
    std::vector<Platform::Vector2Int> segmentsSettings;
    Platform::Vector3 segmentSpacing{0, 0, 0};

    static constexpr float kGrowTime = 0.5f;

    // Checks the thresholds once: an empty table is rejected (the body
    // never grows) and a first threshold above 0 is reported, because a
    // power below it would select the last, longest step.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnBodyGrow(int power);
    int GetLastPower() const { return _lastPower; }
    int GetMemberCount() const { return static_cast<int>(_bodySegments.size()); }
    const std::vector<Platform::Ref<Platform::Transform>>& GetMembers() const { return _bodySegments; }
    // The step the Part's scan selects for `power` (-1 for an empty table).
    static int SelectStep(const std::vector<Platform::Vector2Int>& settings, int power);
    // Spreads the chain between the two bones (the late-update work).
    void SpreadMembers();

private:
    void TakeInitialMembers();

    Platform::Ref<Platform::Transform> _transform;
    std::vector<Platform::Ref<Platform::Transform>> _bodySegments;
    Platform::Vector3 _bottomRest;
    bool _bottomRestKnown = false;
    bool _settingsValid = true;
    int _lastPower = 0;
};

}  // namespace Pellmoor::Splashfin
