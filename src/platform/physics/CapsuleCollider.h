#pragma once
#include "platform/physics/Collider.h"

namespace Pellmoor::Platform {

// A capsule around the centre along one local axis (direction 0 = X, 1 = Y,
// 2 = Z). height is the full length including both caps (a height below
// twice the radius gives a sphere). The radius scales with the larger of the
// two other axes of the lossy scale, the height with the capsule's axis.
class CapsuleCollider : public Collider {
    PELLMOOR_OBJECT(CapsuleCollider, Collider)
public:
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

    float radius() const { return _radius; }
    void SetRadius(float value);
    float height() const { return _height; }
    void SetHeight(float value);
    int direction() const { return _direction; }
    // Anything but 0, 1 or 2 is logged and ignored.
    void SetDirection(int value);

    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = 1;
};

}  // namespace Pellmoor::Platform
