/*
 * Checks the matrix type by applying its matrices to points and comparing the results with
 * positions worked out by hand or through quaternions. The cases build on each other: element
 * layout first, then placing objects in the world, undoing a matrix, moving into eye space and
 * projecting to clip space. Eye space here looks along negative Z although the world's forward is
 * positive Z, so the view and projection cases depend on the same sign convention.
 */
#include "platform/math/Matrix4x4.h"

#include "math/MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Pellmoor::Platform;
using MathTest::Near;

namespace {

// Compares element by element with an absolute tolerance and stops at the first mismatch, so a
// failure names one row, column and value instead of only saying false.
testing::AssertionResult NearIdentity(const Matrix4x4& m, float tolerance = 1e-4f) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const float expected = row == column ? 1.0f : 0.0f;
            if (std::fabs(m(row, column) - expected) > tolerance)
                return testing::AssertionFailure() << "element (" << row << ", " << column << ") is " << m(row, column);
        }
    }
    return testing::AssertionSuccess();
}

} // namespace

TEST(Matrix4x4, StorageIsColumnMajorForOpenGL) {
    const Matrix4x4 t = Matrix4x4::TRS(Vector3(1, 2, 3), Quaternion::identity(), Vector3::one());
    // Flat index is column * 4 + row, so the translation in column 3 starts at 3 * 4 + 0 = 12.
    // Code that hands data() to OpenGL without a transpose relies on this order.
    EXPECT_EQ(t.data()[12], 1.0f);
    EXPECT_EQ(t.data()[13], 2.0f);
    EXPECT_EQ(t.data()[14], 3.0f);
    EXPECT_EQ(t(0, 3), 1.0f);
    EXPECT_EQ(t.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(t.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(t.GetPosition(), Vector3(1, 2, 3));
    // Transposing swaps the indices, so the x translation moves from (0, 3) to (3, 0).
    EXPECT_EQ(t.transpose()(3, 0), 1.0f);
    EXPECT_EQ(t.transpose().transpose(), t);
}

TEST(Matrix4x4, TRSScalesThenRotatesThenMoves) {
    const Vector3 position{4, -1, 2};
    const Quaternion rotation = Quaternion::Euler(30, 60, -20);
    // The scale differs per axis on purpose: with a uniform scale, scaling before or after the
    // rotation would give the same points and a wrong order would go unnoticed.
    const Vector3 scale{2, 0.5f, 3};
    const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 2, 3}, {-5, 0.25f, 7}};
    for (const Vector3& p : points) {
        const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
        EXPECT_TRUE(Near(m.MultiplyPoint(p), expected)) << testing::PrintToString(p);
        EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected));
        // A vector is a direction with length, so it takes the scale and rotation but not the
        // position.
        EXPECT_TRUE(Near(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p)));
    }
    // The same as composing the three parts.
    const Matrix4x4 composed =
        Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) * Matrix4x4::Scale(scale);
    // The product applies its rightmost factor first: scale, then rotation, then translation.
    EXPECT_TRUE(Near(composed.MultiplyPoint(Vector3(1, 2, 3)), m.MultiplyPoint(Vector3(1, 2, 3))));
}

TEST(Matrix4x4, InverseUndoesTheMatrix) {
    // The set covers more than plain placement: a Z scale of -1 mirrors and gives a negative
    // determinant, and the perspective matrix has a bottom row other than 0, 0, 0, 1, so an
    // inverse written only for affine matrices would fail on it.
    const Matrix4x4 matrices[] = {
        Matrix4x4::TRS(Vector3(4, -1, 2), Quaternion::Euler(30, 60, -20), Vector3(2, 0.5f, 3)),
        Matrix4x4::TRS(Vector3(-100, 5, 30), Quaternion::Euler(-80, 190, 45), Vector3(1, 1, -1)),
        Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::Ortho(-5, 5, -3, 3, 0.1f, 50),
        Matrix4x4::CameraView(Vector3(1, 10, -8), Quaternion::Euler(35, 10, 0)),
    };
    for (const Matrix4x4& m : matrices) {
        EXPECT_TRUE(NearIdentity(m.inverse() * m));
        EXPECT_TRUE(NearIdentity(m * m.inverse()));
    }
    EXPECT_NEAR(Matrix4x4::Scale(Vector3(2, 3, 4)).determinant(), 24.0f, 1e-4f);
    // A scale of 0 on one axis flattens space and cannot be undone. The determinant is 0, and the
    // agreed answer is the zero matrix rather than a division by zero.
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, CameraViewPutsWhatTheCameraSeesAtNegativeZ) {
    const Vector3 position{3, 5, -10};
    const Quaternion rotation = Quaternion::Euler(20, 40, 0);
    const Matrix4x4 view = Matrix4x4::CameraView(position, rotation);

    // Rotating (0, 0, 7) and adding the position gives a world point 7 units in front of the
    // camera, which must land at z = -7 in eye space.
    const Vector3 ahead = position + rotation * Vector3(0, 0, 7);
    EXPECT_TRUE(Near(view.MultiplyPoint(ahead), Vector3(0, 0, -7)));
    // Right stays right and up stays up in eye space.
    EXPECT_TRUE(Near(view.MultiplyPoint(position + rotation * Vector3(2, 0, 7)), Vector3(2, 0, -7)));
    EXPECT_TRUE(Near(view.MultiplyPoint(position + rotation * Vector3(0, 3, 7)), Vector3(0, 3, -7)));
    // One unit behind the camera comes out at positive z, the side that the projection does not
    // show.
    EXPECT_GT(view.MultiplyPoint(position - rotation * Vector3::forward()).z, 0.0f);

    // It is exactly the inverse of the camera's TRS with a Z flip.
    const Matrix4x4 general = Matrix4x4::TRS(position, rotation, Vector3(1, 1, -1)).inverse();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(view.m[i], general.m[i], 1e-4f) << i;

    const Matrix4x4 lookAt = Matrix4x4::LookAtView(Vector3(0, 10, -10), Vector3::zero());
    // The camera looks straight at the origin, so that point falls on the view axis at the full
    // distance, sqrt(10 * 10 + 10 * 10), about 14.14.
    EXPECT_TRUE(Near(lookAt.MultiplyPoint(Vector3::zero()), Vector3(0, 0, -std::sqrt(200.0f)), 1e-3f));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToClipSpace) {
    const float nearPlane = 0.5f;
    const float farPlane = 100.0f;
    const Matrix4x4 projection = Matrix4x4::Perspective(90, 2.0f, nearPlane, farPlane);
    // MultiplyPoint divides by w, so the result is already in normalised coordinates: the near
    // plane gives z = -1 and the far plane z = 1.
    EXPECT_NEAR(projection.MultiplyPoint(Vector3(0, 0, -nearPlane)).z, -1.0f, 1e-5f);
    EXPECT_NEAR(projection.MultiplyPoint(Vector3(0, 0, -farPlane)).z, 1.0f, 1e-4f);
    // 90 degrees vertical: at distance d the top edge is y = d; aspect 2 widens x.
    EXPECT_TRUE(Near(projection.MultiplyPoint(Vector3(0, 10, -10)), Vector3(0, 1, projection.MultiplyPoint(Vector3(0, 0, -10)).z)));
    // At distance 10 the half height is 10, and aspect 2 makes the half width 20, so x = 20 sits
    // exactly on the right edge.
    EXPECT_NEAR(projection.MultiplyPoint(Vector3(20, 0, -10)).x, 1.0f, 1e-5f);
    // The clip w is the eye distance.
    EXPECT_NEAR((projection * Vector4(1, 2, -7, 1)).w, 7.0f, 1e-5f);

    // A camera's view followed by the projection keeps what is ahead inside the cube.
    const Quaternion rotation = Quaternion::Euler(10, -30, 0);
    const Vector3 camera{0, 2, -5};
    const Matrix4x4 viewProjection = projection * Matrix4x4::CameraView(camera, rotation);
    // The point is 1 right, 1 down and 20 ahead of the camera, so x comes to 1 / (20 * 2) = 0.025
    // and y to -1 / 20 = -0.05. The checks below need only the signs and the depth range.
    const Vector3 ndc = viewProjection.MultiplyPoint(camera + rotation * Vector3(1, -1, 20));
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
    EXPECT_GT(ndc.x, 0.0f);
    EXPECT_LT(ndc.y, 0.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheUnitCube) {
    // The arguments are left, right, bottom, top, near and far. Near and far are distances, so 1
    // and 11 mean eye z from -1 to -11, and the middle of the box is (1, 1, -6).
    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 6, -1, 3, 1, 11);
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(-4, -1, -1)), Vector3(-1, -1, -1)));
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(6, 3, -11)), Vector3(1, 1, 1)));
    EXPECT_TRUE(Near(ortho.MultiplyPoint(Vector3(1, 1, -6)), Vector3(0, 0, 0)));
}
