#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

#include <iosfwd>

namespace Pellmoor::Platform {

// A 4x4 matrix stored column-major (m[column * 4 + row]), so data() uploads to
// OpenGL as is (glUniformMatrix4fv with transpose = GL_FALSE). Vectors are
// columns: M * v, and A * B applies B first.
//
// Cameras: the world is left-handed (+Z forward) while OpenGL's eye space looks
// down -Z. CameraView(pos, rot) is inverse(TRS(pos, rot, (1, 1, -1))): it moves
// the world into the camera's frame and flips Z, so a point in front of the
// camera ends at negative view-space z, as Perspective() expects.
struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    constexpr Matrix4x4() = default;

    static constexpr Matrix4x4 identity() { return {}; }
    static constexpr Matrix4x4 zero() {
        Matrix4x4 r;
        for (float& v : r.m) v = 0.0f;
        return r;
    }
    // From four columns.
    static constexpr Matrix4x4 FromColumns(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3) {
        Matrix4x4 r;
        r.SetColumn(0, c0);
        r.SetColumn(1, c1);
        r.SetColumn(2, c2);
        r.SetColumn(3, c3);
        return r;
    }

    // Element at row, column (both 0..3; not range checked).
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    const float* data() const { return m; }

    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, const Vector4& v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }
    // The translation part.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static Matrix4x4 Translate(const Vector3& t);
    static Matrix4x4 Rotate(const Quaternion& q);
    static Matrix4x4 Scale(const Vector3& s);
    // Translation * Rotation * Scale: scales, then rotates, then moves.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(const Vector4& v) const;
    // Exact element-wise comparison.
    bool operator==(const Matrix4x4& o) const;
    bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // The general inverse; a singular matrix gives the zero matrix.
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    float determinant() const;

    // Full transform with the perspective divide by w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Affine transform (ignores the bottom row): faster for TRS matrices.
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // Rotation and scale only (no translation).
    Vector3 MultiplyVector(const Vector3& v) const;

    // OpenGL projection: eye space looks down -Z, depth maps near..far to -1..1.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World to OpenGL eye space for a camera at pos with rotation rot (see above).
    static Matrix4x4 CameraView(const Vector3& position, const Quaternion& rotation);
    // The view of a camera at eye looking at target, with up as the hint.
    static Matrix4x4 LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up = Vector3::up());
};

// Debug text: four rows.
std::ostream& operator<<(std::ostream& os, const Matrix4x4& m);

} // namespace Pellmoor::Platform
