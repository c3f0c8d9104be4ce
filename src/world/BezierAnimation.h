#pragma once
#include "platform/math/Vector3.h"

namespace Pellmoor::Splashfin {

// A point travelling a quadratic Bezier path over a given time, driven by its
// owner's Update calls (not a component).
class BezierAnimation {
public:
    Platform::Vector3 startPoint{0, 0, 0};
    Platform::Vector3 middlePoint{0, 0, 0};
    Platform::Vector3 endPoint{0, 0, 0};

    void Start(const Platform::Vector3& sP, const Platform::Vector3& mP, const Platform::Vector3& eP, float t);
    // Stops; with skipToEnd the current point jumps to the end point first.
    void Stop(bool skipToEnd);
    // Advances by dT seconds; true only on the call that reaches the end.
    bool Update(float dT);
    bool IsPlaying() const { return _isPlaying; }
    const Platform::Vector3& GetCurrentPoint() const { return _currentPoint; }

private:
    float _timeDelta = 0.0f;  // total time
    float _currentTime = 0.0f;
    Platform::Vector3 _currentPoint{0, 0, 0};
    bool _isPlaying = false;
};

}  // namespace Pellmoor::Splashfin
