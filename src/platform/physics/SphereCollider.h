#pragma once
#include "platform/physics/Collider.h"

namespace Pellmoor::Platform {

// A sphere around the centre; the radius scales with the largest axis of
// the object's lossy scale.
class SphereCollider : public Collider {
    PELLMOOR_OBJECT(SphereCollider, Collider)
public:
    static void Reflect(TypeBuilder<SphereCollider>& t);

    float radius() const { return _radius; }
    // A negative radius is logged and ignored.
    void SetRadius(float value);

    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;

private:
    float _radius = 0.5f;
};

}  // namespace Pellmoor::Platform
