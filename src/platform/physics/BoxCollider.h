#pragma once
#include "platform/physics/Collider.h"

namespace Pellmoor::Platform {

// A box of the given size around the centre, in the object's local axes.
class BoxCollider : public Collider {
    PELLMOOR_OBJECT(BoxCollider, Collider)
public:
    static void Reflect(TypeBuilder<BoxCollider>& t);

    const Vector3& size() const { return _size; }
    // Negative components are taken as positive.
    void SetSize(const Vector3& value);

    Vector3 ClosestPoint(const Vector3& position) const override;

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& lossyScale) override;

private:
    Vector3 _size{1, 1, 1};
};

}  // namespace Pellmoor::Platform
