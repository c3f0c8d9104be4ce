/*
 * Start stores the path and rewinds the clock, even in mid-flight; Update then moves the point
 * until the time is up or Stop is called. After Stop, Update returns false, so a stopped path does
 * not report its end.
 */
#include "world/BezierAnimation.h"

#include <algorithm>

namespace Pellmoor::Splashfin {

using namespace Platform;

void BezierAnimation::Start(const Vector3& sP, const Vector3& mP, const Vector3& eP, float t) {
    startPoint = sP;
    middlePoint = mP;
    endPoint = eP;
    _currentPoint = sP;
    _currentTime = 0.0f;
    _timeDelta = t;
    _isPlaying = true;
}

void BezierAnimation::Stop(bool skipToEnd) {
    if (skipToEnd) _currentPoint = endPoint;
    _isPlaying = false;
}

bool BezierAnimation::Update(float dT) {
    if (!_isPlaying) return false;
    _currentTime += dT;
    // A total time of (nearly) zero reaches the end at once.
    float u = _timeDelta > 0.0001f ? _currentTime / _timeDelta : 1.0f;
    u = std::clamp(u, 0.0f, 1.0f);
    const float v = 1.0f - u;
    // Halfway (u = 0.5) the weights are 0.25, 0.5 and 0.25; they add up to 1 for every u, so the
    // path starts and ends exactly on its end points.
    _currentPoint = startPoint * (v * v) + middlePoint * (2.0f * u * v) + endPoint * (u * u);
    if (u >= 1.0f) {
        _isPlaying = false;
        return true;
    }
    return false;
}

}  // namespace Pellmoor::Splashfin
