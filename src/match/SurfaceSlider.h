#pragma once
#include "platform/math/Vector3.h"
#include "platform/scene/Behaviour.h"

namespace Pellmoor::Splashfin {

// Keeps the contact normal of the wall its object currently touches (zero
// when none), and projects directions along that wall. The character
// controller slides along walls by itself, so the match does not need the
// projections; they are there for movers that do.
class SurfaceSlider : public Platform::Behaviour {
    PELLMOOR_OBJECT(SurfaceSlider, Platform::Behaviour)
public:
    static void Reflect(Platform::TypeBuilder<SurfaceSlider>& t);

    // The physics layer number of walls.
    int wallsLayer = 0;

    void OnCollisionEnter(const Platform::Collision& collision) override;
    void OnCollisionStay(const Platform::Collision& collision) override;
    void OnCollisionExit(const Platform::Collision& collision) override;

    // forward − normal × (forward · normal).
    Platform::Vector3 Project(const Platform::Vector3& forward) const;
    // The projection only when forward points into the wall, else forward.
    Platform::Vector3 ProjectNonStick(const Platform::Vector3& forward) const;
    const Platform::Vector3& GetNormal() const { return _normal; }

private:
    void TakeNormal(const Platform::Collision& collision);

    Platform::Vector3 _normal{0, 0, 0};
};

}  // namespace Pellmoor::Splashfin
