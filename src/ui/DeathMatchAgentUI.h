#pragma once
#include <string>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2Int.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {
class Camera;
class Image;
class RectTransform;
class Text;
}  // namespace Pellmoor::Platform

namespace Pellmoor::Splashfin {

class DeathMatchAgent;
class DeathMatchAgentMaterial;
class SmoothValueLabel;

// The marker that follows one agent on the display: its power, its name and
// a back plate in the agent's colour whose width grows with power. Markers
// live on a screen-space overlay canvas, so a marker is placed by setting
// its position to a screen point in pixels. An agent off screen puts its
// marker on the border of the inset frame, on the line from the screen
// centre towards the agent, with its name hidden and its edge arrow shown:
// the arrow sits on the marker's rim and points at the agent, so a badge at
// the border reads as "over there" and never as a duck under it.
class DeathMatchAgentUI : public Platform::Behaviour {
    PELLMOOR_OBJECT(DeathMatchAgentUI, Platform::Behaviour)
public:
    // One step of the back plate: up to powerCap the plate is backWidth wide.
    struct AgentUISettings {
        int powerCap = 0;
        float backWidth = 0.0f;  // canvas units
        PELLMOOR_RECORD(AgentUISettings)
        static void Reflect(Platform::TypeBuilder<AgentUISettings>& t);
    };

    // Where a marker goes: a screen point (pixels, z the depth in front of
    // the camera; 0 off screen) and whether the agent is on screen.
    struct Placement {
        Platform::Vector3 point;
        bool onScreen = false;
    };

    static void Reflect(Platform::TypeBuilder<DeathMatchAgentUI>& t);

    Platform::Ref<Platform::Image> back;
    Platform::Ref<SmoothValueLabel> powerLabel;
    // Inset in pixels from the left/right (x) and bottom/top (y) edges.
    Platform::Vector2Int screenFrame{0, 0};
    // Only y is used: added to the marker's height while the agent is on screen.
    Platform::Vector2Int positionOffset{0, 1};
    Platform::Ref<Platform::Text> nickLabel;
    bool showNick = true;
    // In ascending powerCap order.
    std::vector<AgentUISettings> backSettings;
    // Shown only while the agent is off screen; turned to point at it (the
    // arrow's sprite points along +x) and placed edgeArrowDistance canvas
    // units from the marker's centre on that side. May be empty.
    Platform::Ref<Platform::RectTransform> edgeArrow;
    float edgeArrowDistance = 78.0f;

    int AgentId() const { return _agentID; }
    void CacheCamera(Platform::Camera* camera);
    const std::string& GetNick() const { return _nick; }
    // The display colour of the agent's worn colour (white without one).
    Platform::Color GetUIColor() const;

    void SetAgent(DeathMatchAgent* agent);
    void UpdatePower(int power);
    void UpdatePosition(const Platform::Vector3& worldPosition);
    void UpdateMaterial();

    // A point beside or behind the camera is mirrored to just in front of
    // its plane, so that its projection lands on the side of the screen
    // where the point is; a point exactly in the plane (or at the camera) is
    // nudged in front. Points in front are returned as they are.
    static Platform::Vector3 FacingPoint(const Platform::Vector3& worldPosition,
                                         const Platform::Vector3& cameraPosition,
                                         const Platform::Vector3& cameraForward);
    // Where a projected point puts the marker on a screen of `screenSize`
    // pixels with the inset `frame`; on screen it is raised by `offsetY`.
    static Placement Place(const Platform::Vector3& screenPoint, Platform::Vector2Int screenSize,
                           Platform::Vector2Int frame, int offsetY);
    // Direction of the edge arrow, in degrees counter-clockwise from +x: from
    // the marker's point towards the agent's projected point.
    static float ArrowAngle(const Platform::Vector3& markerPoint, const Platform::Vector3& agentPoint);

private:
    int _agentID = -1;
    std::string _nick;
    Platform::Ref<DeathMatchAgentMaterial> _agentMaterial;
    Platform::Vector2Int _screenSize{0, 0};
    Platform::Ref<Platform::Camera> _cachedCamera;
};

}  // namespace Pellmoor::Splashfin
