#pragma once
#include <deque>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace Pellmoor::Platform {

class Material;

// A ribbon behind a moving object, facing the camera. While emitting, the
// object's position is recorded whenever it moved minVertexDistance from the
// last point; points fade out `time` seconds (scaled game time) after they
// were recorded. Width and colour run from the start values at the head to
// the end values at points `time` old. Enabling the trail clears it, so a
// reused object does not draw a streak from its old place.
class TrailRenderer : public Behaviour {
    PELLMOOR_OBJECT(TrailRenderer, Behaviour)
public:
    struct Point {
        Vector3 position;
        float time = 0.0f;  // Time::time() when recorded
    };

    TrailRenderer();
    ~TrailRenderer() override;
    static void Reflect(TypeBuilder<TrailRenderer>& t);

    float time = 5.0f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    Color startColor = Color::white();
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    Ref<Material> material;  // null: the built-in trail material

    // Forgets every recorded point.
    void Clear();
    int positionCount() const { return static_cast<int>(_points.size()); }
    Vector3 GetPosition(int index) const;
    const std::deque<Point>& points() const { return _points; }
    // Width and colour at a given age (seconds).
    float WidthAt(float age) const;
    Color ColorAt(float age) const;

    static const std::vector<TrailRenderer*>& enabledTrails();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::deque<Point> _points;
    size_t _slot = static_cast<size_t>(-1);
    uint32_t _seenStamp = 0;  // the transform's change stamp at the last look
};

}  // namespace Pellmoor::Platform
