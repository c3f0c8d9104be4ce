/*
 * Keeps an ordered list of body members, from the top bone's own child to the bottom bone's, and
 * lengthens it between those two. OnBodyGrow turns a power into a wanted member count and inserts
 * copies of the template; LateUpdate then places the whole list along the line between the bones.
 * OnEnable has to fill the list first, because OnBodyGrow does nothing while it is empty.
 */
#include "world/VornholtGrowBone.h"

#include <string>

#include "platform/assets/Cloner.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Presentation.h"
#include "platform/math/Quaternion.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void VornholtGrowBone::Reflect(TypeBuilder<VornholtGrowBone>& t) {
    t.PELLMOOR_FIELD(root)
        .PELLMOOR_FIELD(posSpeed)
        .PELLMOOR_FIELD(rotSpeed)
        .PELLMOOR_FIELD(maxPower)
        .PELLMOOR_FIELD(topBone)
        .PELLMOOR_FIELD(bottomBone)
        .PELLMOOR_FIELD(bodySegmentTemplate)
        .PELLMOOR_FIELD(segmentsSettings)
        .PELLMOOR_FIELD(segmentSpacing);
}

void VornholtGrowBone::Awake() {
    _transform = Ref<Transform>(transform());
    if (segmentsSettings.empty()) {
        Log::Error("VornholtGrowBone '" + name() + "': segmentsSettings is empty; the body does not grow");
        _settingsValid = false;
    } else if (segmentsSettings.front().x != 0) {
        Log::Error("VornholtGrowBone '" + name() + "': the first threshold of segmentsSettings is " +
                   std::to_string(segmentsSettings.front().x) +
                   ", not 0; a power below it selects the last step (the longest body)");
    }
}

void VornholtGrowBone::TakeInitialMembers() {
    _bodySegments.clear();
    if (topBone && topBone->childCount() > 0) _bodySegments.emplace_back(topBone->GetChild(0));
    if (bottomBone && bottomBone->childCount() > 0) _bodySegments.emplace_back(bottomBone->GetChild(0));
}

void VornholtGrowBone::OnEnable() {
    if (bottomBone && !_bottomRestKnown) {
        // Taken only on the first enable, before growth has moved the bone; reading it again later
        // would add the earlier lengthening to the rest position.
        _bottomRest = bottomBone->localPosition();
        _bottomRestKnown = true;
    }
    // Enabled again after a disable: the chain built so far stays, so the
    // segments already inserted are still spread (taking the two bones'
    // first children anew would leave them behind, orphaned).
    bool alive = !_bodySegments.empty();
    // One lost member is enough to give up the whole chain and start again from the bones' first
    // children.
    for (const Ref<Transform>& member : _bodySegments) alive = alive && member;
    if (!alive) TakeInitialMembers();
    // A length whose tween the disable stopped is reached at once.
    if (bottomBone && _bottomRestKnown && segmentSpacing != Vector3::zero() && _bodySegments.size() > 2)
        bottomBone->SetLocalPosition(_bottomRest + segmentSpacing * (static_cast<float>(_bodySegments.size()) - 2.0f));
    // Brings the chain up to the step for power 1 and sets the last power to 1; a chain that is
    // already longer keeps its members.
    OnBodyGrow(1);
}

void VornholtGrowBone::OnDisable() {
    for (const Ref<Transform>& member : _bodySegments)
        if (member) Tweens::Kill(member.get());
    if (bottomBone) Tweens::Kill(bottomBone.get());
}

int VornholtGrowBone::SelectStep(const std::vector<Vector2Int>& settings, int power) {
    if (settings.empty()) return -1;
    const int last = static_cast<int>(settings.size()) - 1;
    int step = -1;
    // The scan stops at the first threshold above the power, so the thresholds must ascend. With
    // 0, 10, 30 a power of 15 gives step 1; a power of -5 matches none and gives the last step, 2.
    for (int i = 0; i <= last && settings[static_cast<size_t>(i)].x <= power; ++i) step = i;
    return step < 0 ? last : step;
}

void VornholtGrowBone::OnBodyGrow(int power) {
    // Stored before the checks, so GetLastPower follows the power even when the body cannot grow.
    _lastPower = power;
    if (!_settingsValid || !bottomBone || !bodySegmentTemplate || _bodySegments.empty()) return;
    const int step = SelectStep(segmentsSettings, power);
    if (step < 0) return;
    const int wanted = segmentsSettings[static_cast<size_t>(step)].y;
    // A step wanting 5 members with 3 present adds 2; a lower power gives zero or less and removes
    // nothing.
    const int n = wanted - static_cast<int>(_bodySegments.size());
    if (n <= 0) return;

    // New segments wear the body's material of the moment (the colour is
    // applied to the renderers that exist when the agent is dressed).
    Material* bodyMaterial = nullptr;
    if (_bodySegments.front())
        if (auto* r = _bodySegments.front()->gameObject()->GetComponent<MeshRenderer>()) bodyMaterial = r->sharedMaterial();

    Transform* templ = bodySegmentTemplate->transform();
    const Vector3 scale = templ->localScale();
    for (int i = 0; i < n; ++i) {
        GameObject* copy = Instantiate(bodySegmentTemplate.get(), bottomBone.get());
        Transform* t = copy->transform();
        // Each copy starts at twice the template's scale and settles to it over kGrowTime.
        t->SetLocalScale(scale * 2.0f);
        t->SetPosition(templ->position());
        if (bodyMaterial)
            for (MeshRenderer* r : copy->GetComponentsInChildren<MeshRenderer>(true)) r->SetSharedMaterial(bodyMaterial);
        Tweens::Scale(t, scale, kGrowTime).SetEase(Ease::InOutBack);
        // Index 1 keeps the top member first and the bottom one last: adding A, then B, to [top,
        // bottom] gives [top, B, A, bottom].
        _bodySegments.insert(_bodySegments.begin() + 1, Ref<Transform>(t));
    }
    if (_bottomRestKnown && segmentSpacing != Vector3::zero()) {
        // Five members give 3 extra spacings. The target is counted from the rest position, so
        // repeated growth does not drift.
        const float extra = static_cast<float>(_bodySegments.size()) - 2.0f;
        // A move still running from an earlier step is stopped, so two tweens do not pull at the
        // same bone.
        Tweens::Kill(bottomBone.get());
        Tweens::LocalMove(bottomBone.get(), _bottomRest + segmentSpacing * extra, kGrowTime).SetEase(Ease::InOutBack);
    }
}

// The members are meshes and nothing else: spread only when they are seen.
void VornholtGrowBone::LateUpdate() {
    if (Presentation::Active()) SpreadMembers();
}

void VornholtGrowBone::SpreadMembers() {
    const int m = static_cast<int>(_bodySegments.size());
    // With fewer than three members there is nothing to spread between the ends, and the check
    // also keeps the divisor m - 1 above zero.
    if (m < 3 || !topBone || !bottomBone) return;
    const Vector3 p0 = topBone->position();
    const Vector3 p1 = bottomBone->position();
    const Quaternion r0 = topBone->rotation();
    const Quaternion r1 = bottomBone->rotation();
    for (int k = 0; k < m; ++k) {
        Transform* member = _bodySegments[static_cast<size_t>(k)].get();
        if (!member) continue;
        // Five members get 0, 0.25, 0.5, 0.75 and 1, so the first sits on the top bone and the
        // last on the bottom bone.
        const float f = static_cast<float>(k) / static_cast<float>(m - 1);
        // World coordinates are used because the members hang under different bones; the blended
        // rotation is normalised to stay a unit quaternion.
        member->SetPositionAndRotation(p0 + (p1 - p0) * f, Quaternion::Lerp(r0, r1, f).normalized());
    }
}

}  // namespace Pellmoor::Splashfin
