/*
 * Places and dresses the marker of one agent on the screen. UpdatePosition carries the data
 * through three static steps: FacingPoint brings a world point in front of the camera, Place turns
 * its projection into a marker point on screen or at the frame, and ArrowAngle aims the edge
 * arrow. The camera must be cached first, since without one UpdatePosition does nothing. Power and
 * colour have their own updates and do not depend on the camera.
 */
#include "ui/DeathMatchAgentUI.h"

#include <algorithm>
#include <cmath>

#include "match/DeathMatchAgent.h"
#include "match/DeathMatchAgentMaterial.h"
#include "platform/core/FieldTypes.h"
#include "platform/input/Display.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "ui/SmoothValueLabel.h"

namespace Pellmoor::Splashfin {

using namespace Platform;

void DeathMatchAgentUI::AgentUISettings::Reflect(TypeBuilder<AgentUISettings>& t) {
    t.PELLMOOR_FIELD(powerCap).PELLMOOR_FIELD(backWidth);
}

void DeathMatchAgentUI::Reflect(TypeBuilder<DeathMatchAgentUI>& t) {
    t.PELLMOOR_FIELD(back)
        .PELLMOOR_FIELD(powerLabel)
        .PELLMOOR_FIELD(screenFrame)
        .PELLMOOR_FIELD(positionOffset)
        .PELLMOOR_FIELD(nickLabel)
        .PELLMOOR_FIELD(showNick)
        .PELLMOOR_FIELD(backSettings)
        .PELLMOOR_FIELD(edgeArrow)
        .PELLMOOR_FIELD(edgeArrowDistance);
}

void DeathMatchAgentUI::CacheCamera(Camera* camera) { _cachedCamera = Ref<Camera>(camera); }

Color DeathMatchAgentUI::GetUIColor() const {
    return _agentMaterial ? _agentMaterial->GetAgentUIColor() : Color::white();
}

// Fills in power, position and name, but only stores the material: the colours change when
// UpdateMaterial is called.
void DeathMatchAgentUI::SetAgent(DeathMatchAgent* agent) {
    if (!agent) return;
    _screenSize = {Display::width(), Display::height()};
    _agentID = agent->GetAgentId();
    UpdatePower(agent->GetPower());
    _agentMaterial = Ref<DeathMatchAgentMaterial>(agent->GetAgentMaterial());
    UpdatePosition(agent->GetUIPosition());
    _nick = agent->GetAgentName();
    if (nickLabel) {
        // The player's name is typed text: it must show as typed.
        nickLabel->text = RichText::Escape(_nick);
        nickLabel->gameObject()->SetActive(showNick);
    }
}

void DeathMatchAgentUI::UpdatePower(int power) {
    if (powerLabel) powerLabel->SetValue(static_cast<float>(power), true);
    if (!back) return;
    for (const AgentUISettings& step : backSettings) {
        // The first cap that is not below the power wins, which is why the steps must ascend. With
        // caps 10 and 50, a power of 10 takes the first width and 11 the second; above 50 no step
        // matches and the plate keeps its width.
        if (step.powerCap < power) continue;
        if (RectTransform* rt = back->rectTransform())
            rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, step.backWidth);
        break;
    }
}

void DeathMatchAgentUI::UpdateMaterial() {
    // Without a material the colours stay as they are, while GetUIColor answers white.
    if (!_agentMaterial) return;
    const Color c = _agentMaterial->GetAgentUIColor();
    if (back) back->color = c;
    if (nickLabel) nickLabel->color = c;
    if (edgeArrow)
        if (auto* arrowImage = edgeArrow->gameObject()->GetComponent<Image>()) arrowImage->color = c;
}

Vector3 DeathMatchAgentUI::FacingPoint(const Vector3& worldPosition, const Vector3& cameraPosition,
                                       const Vector3& cameraForward) {
    // Smallest depth, as a share of the distance, that a point beside or
    // behind the camera is given: far enough off the plane for a finite
    // projection, close enough that it still projects off screen.
    constexpr float kMinDepthShare = 1e-3f;
    Vector3 d = worldPosition - cameraPosition;
    const float depth = Vector3::Dot(cameraForward, d);
    if (depth > 0.0f) return worldPosition;
    // Only the part along the view direction changes, so left stays left and up stays up. With a
    // unit forward, a depth of -10 becomes -10 + 10.1 = 0.1 in front.
    d = d - cameraForward * (depth * 1.01f);
    const float minDepth = std::max(kMinDepthShare * d.magnitude(), kMinDepthShare);
    const float mirrored = Vector3::Dot(cameraForward, d);
    // Close to the plane the mirrored depth is too small. At depth -0.1 and 10 units to the side
    // it would be 0.001, so it is raised to about 0.01.
    if (mirrored < minDepth) d = d + cameraForward * (minDepth - mirrored);
    return cameraPosition + d;
}

DeathMatchAgentUI::Placement DeathMatchAgentUI::Place(const Vector3& screenPoint, Vector2Int screenSize,
                                                      Vector2Int frame, int offsetY) {
    const float x = screenPoint.x, y = screenPoint.y;
    const float w = static_cast<float>(screenSize.x), h = static_cast<float>(screenSize.y);
    const float fx = static_cast<float>(frame.x), fy = static_cast<float>(frame.y);
    // A point exactly on the frame's edge still counts as on screen.
    const bool offScreen = y < fy || y > h - fy || x < fx || x > w - fx;
    if (!offScreen) return {{x, y + static_cast<float>(offsetY), screenPoint.z}, true};

    const float cx = w * 0.5f, cy = h * 0.5f;
    float nx = 0.0f, ny = 0.0f;
    if (x == cx) {
        // Straight above or below the centre: the frame's corner.
        nx = 0.0f;
        ny = 0.0f;
    } else if (y == cy) {
        // Level with the centre: the side the point is on.
        nx = x < cx ? fx : w - fx;
        ny = y;
    } else {
        // The sides of the frame nearest the point. Both divisors below are non-zero, because
        // points level with the centre on either axis were handled above.
        const float ex = x < cx ? fx : w - fx;
        const float ey = y < cy ? fy : h - fy;
        // Follows the line to the centre until it crosses each edge. On a 1000 by 600 screen with
        // a frame of 50, the point (1500, 400) gives nx = 3000 at the top edge and ny = 345 at the
        // right edge; clamping makes that (950, 345).
        nx = x + (ey - y) * (cx - x) / (cy - y);
        ny = y + (ex - x) * (cy - y) / (cx - x);
    }
    // Clamping both leaves the crossing with the edge the line meets first.
    nx = std::clamp(nx, fx, std::max(fx, w - fx));
    // The inner max keeps the upper bound from falling below the lower one when the frame is more
    // than half the screen, as std::clamp needs ordered bounds.
    ny = std::clamp(ny, fy, std::max(fy, h - fy));
    return {{nx, ny, 0.0f}, false};
}

float DeathMatchAgentUI::ArrowAngle(const Vector3& markerPoint, const Vector3& agentPoint) {
    const float dx = agentPoint.x - markerPoint.x, dy = agentPoint.y - markerPoint.y;
    // Two equal points have no direction and a non-finite difference gives no usable angle, so
    // both cases get a fixed one.
    if (!std::isfinite(dx) || !std::isfinite(dy) || (dx == 0.0f && dy == 0.0f)) return -90.0f;  // down
    return std::atan2(dy, dx) * Mathf::Rad2Deg;
}

void DeathMatchAgentUI::UpdatePosition(const Vector3& worldPosition) {
    Camera* camera = _cachedCamera.get();
    if (!camera) return;
    // Taken again on each call, so the frame follows a change in the camera's pixel size.
    _screenSize = {camera->pixelWidth(), camera->pixelHeight()};
    const Transform* ct = camera->transform();
    const Vector3 facing = FacingPoint(worldPosition, ct->position(), ct->forward());
    const Vector3 screenPoint = camera->WorldToScreenPoint(facing);
    const Placement p = Place(screenPoint, _screenSize, screenFrame, positionOffset.y);
    transform()->SetPosition(p.point);
    if (RectTransform* arrow = edgeArrow.get()) {
        // The arrow should be active exactly when the agent is off screen, so equal values mean it
        // is in the wrong state; otherwise SetActive is not called.
        if (arrow->gameObject()->activeSelf() == p.onScreen) arrow->gameObject()->SetActive(!p.onScreen);
        if (!p.onScreen) {
            // Aims at the projected point before clamping. From (950, 345) to (1500, 400) the
            // angle is about 5.7 degrees.
            const float angle = ArrowAngle(p.point, screenPoint);
            const float rad = angle * Mathf::Deg2Rad;
            arrow->SetLocalRotation(Quaternion::Euler(0.0f, 0.0f, angle));
            // Puts the arrow on a circle around the marker, on the side it points to: 90 degrees
            // and a distance of 78 give (0, 78).
            arrow->SetAnchoredPosition(Vector2(std::cos(rad), std::sin(rad)) * edgeArrowDistance);
        }
    }
    if (nickLabel) {
        const bool shown = p.onScreen && showNick;
        if (nickLabel->gameObject()->activeSelf() != shown) nickLabel->gameObject()->SetActive(shown);
    }
}

}  // namespace Pellmoor::Splashfin
