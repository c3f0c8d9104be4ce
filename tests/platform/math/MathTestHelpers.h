/*
 * Offers tolerance checks for vectors and rotations that work inside EXPECT_TRUE and print both
 * values on failure. The functions are inline so that several test files can include this header.
 */
#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

namespace MathTest {

using Pellmoor::Platform::Quaternion;
using Pellmoor::Platform::Vector2;
using Pellmoor::Platform::Vector3;

// The tolerance applies to each component and not to the distance, so points a little further
// apart than it can still pass. NaN in any component fails.
inline testing::AssertionResult Near(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
        std::fabs(actual.z - expected.z) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                       << testing::PrintToString(expected) << " (tolerance " << tolerance << ")";
}

// Same rule for two components. The argument types choose between the two forms.
inline testing::AssertionResult Near(const Vector2& actual, const Vector2& expected, float tolerance = 1e-4f) {
    if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                       << testing::PrintToString(expected) << " (tolerance " << tolerance << ")";
}

// Same rotation (q and -q alike) within a tolerance in degrees.
inline testing::AssertionResult SameRotation(const Quaternion& actual, const Quaternion& expected,
                                             float toleranceDegrees = 0.01f) {
    // Measuring the angle between the rotations is what makes q and -q equal. Comparing components
    // would call them different.
    const float angle = Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "rotations differ by " << angle << " degrees: got "
                                       << testing::PrintToString(actual) << ", expected "
                                       << testing::PrintToString(expected);
}

} // namespace MathTest
