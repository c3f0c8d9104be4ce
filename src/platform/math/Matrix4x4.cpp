/*
 * Builds, combines, inverts and applies 4x4 transforms, and makes the projection and view matrices
 * for OpenGL. TRS is the base for rotations, and CameraView takes its axes from it, while
 * LookAtView only finds a rotation and passes it on. A world point goes through the view matrix
 * first and then the projection, whose bottom row sets up the divide that MultiplyPoint performs.
 * Inversion takes a short path for affine matrices and falls back to full cofactors for the
 * others.
 */
#include "platform/math/Matrix4x4.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <ostream>

namespace Pellmoor::Platform {

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
    Matrix4x4 r;
    // Elements 12 to 14 are the top of the fourth column, which a point's w of 1 adds in unscaled.
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    return TRS(Vector3::zero(), q, Vector3::one());
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    Matrix4x4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // The formulas below hold only for a unit quaternion; any other length would distort the axes
    // and mix into the scale.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Column 0: the rotated +X, scaled.
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[1] = 2.0f * (xy + wz) * scale.x;
    r.m[2] = 2.0f * (xz - wy) * scale.x;
    r.m[3] = 0.0f;
    // Column 1: the rotated +Y, scaled.
    r.m[4] = 2.0f * (xy - wz) * scale.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[6] = 2.0f * (yz + wx) * scale.y;
    r.m[7] = 0.0f;
    // Column 2: the rotated +Z, scaled. For 90 degrees about Y, wy = yy = 0.5, so this column is
    // (1, 0, 0) and column 0 is (0, 0, -1): forward turns to +X.
    r.m[8] = 2.0f * (xz + wy) * scale.z;
    r.m[9] = 2.0f * (yz - wx) * scale.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[11] = 0.0f;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    // Column by column: each result column is this matrix's columns weighted
    // by one column of b (a form the compiler turns into vector operations).
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        const float b0 = b.m[c * 4], b1 = b.m[c * 4 + 1], b2 = b.m[c * 4 + 2], b3 = b.m[c * 4 + 3];
        for (int row = 0; row < 4; ++row)
            r.m[c * 4 + row] = m[row] * b0 + m[4 + row] * b1 + m[8 + row] * b2 + m[12 + row] * b3;
    }
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w,
            m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w,
            m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

// Float comparison per element: 0 equals -0, and a matrix holding NaN is not equal even to itself.
bool Matrix4x4::operator==(const Matrix4x4& o) const {
    for (int i = 0; i < 16; ++i) {
        if (m[i] != o.m[i]) return false;
    }
    return true;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) r.m[c * 4 + row] = m[row * 4 + c];
    }
    return r;
}

namespace {

// Cofactor expansion (the adjugate) of a column-major 4x4, computed in double.
// Returns the determinant; inv receives the adjugate.
double Adjugate(const float* a, double* inv) {
    // Widened to double because each term multiplies three elements and the terms may nearly
    // cancel.
    double s[16];
    for (int i = 0; i < 16; ++i) s[i] = a[i];
    // Each entry is a signed 3x3 minor, written already transposed, so the caller only has to
    // divide by the determinant. This one leaves out row 0 and column 0.
    inv[0] = s[5] * s[10] * s[15] - s[5] * s[11] * s[14] - s[9] * s[6] * s[15] + s[9] * s[7] * s[14] +
             s[13] * s[6] * s[11] - s[13] * s[7] * s[10];
    inv[4] = -s[4] * s[10] * s[15] + s[4] * s[11] * s[14] + s[8] * s[6] * s[15] - s[8] * s[7] * s[14] -
             s[12] * s[6] * s[11] + s[12] * s[7] * s[10];
    inv[8] = s[4] * s[9] * s[15] - s[4] * s[11] * s[13] - s[8] * s[5] * s[15] + s[8] * s[7] * s[13] +
             s[12] * s[5] * s[11] - s[12] * s[7] * s[9];
    inv[12] = -s[4] * s[9] * s[14] + s[4] * s[10] * s[13] + s[8] * s[5] * s[14] - s[8] * s[6] * s[13] -
              s[12] * s[5] * s[10] + s[12] * s[6] * s[9];
    inv[1] = -s[1] * s[10] * s[15] + s[1] * s[11] * s[14] + s[9] * s[2] * s[15] - s[9] * s[3] * s[14] -
             s[13] * s[2] * s[11] + s[13] * s[3] * s[10];
    inv[5] = s[0] * s[10] * s[15] - s[0] * s[11] * s[14] - s[8] * s[2] * s[15] + s[8] * s[3] * s[14] +
             s[12] * s[2] * s[11] - s[12] * s[3] * s[10];
    inv[9] = -s[0] * s[9] * s[15] + s[0] * s[11] * s[13] + s[8] * s[1] * s[15] - s[8] * s[3] * s[13] -
             s[12] * s[1] * s[11] + s[12] * s[3] * s[9];
    inv[13] = s[0] * s[9] * s[14] - s[0] * s[10] * s[13] - s[8] * s[1] * s[14] + s[8] * s[2] * s[13] +
              s[12] * s[1] * s[10] - s[12] * s[2] * s[9];
    inv[2] = s[1] * s[6] * s[15] - s[1] * s[7] * s[14] - s[5] * s[2] * s[15] + s[5] * s[3] * s[14] +
             s[13] * s[2] * s[7] - s[13] * s[3] * s[6];
    inv[6] = -s[0] * s[6] * s[15] + s[0] * s[7] * s[14] + s[4] * s[2] * s[15] - s[4] * s[3] * s[14] -
             s[12] * s[2] * s[7] + s[12] * s[3] * s[6];
    inv[10] = s[0] * s[5] * s[15] - s[0] * s[7] * s[13] - s[4] * s[1] * s[15] + s[4] * s[3] * s[13] +
              s[12] * s[1] * s[7] - s[12] * s[3] * s[5];
    inv[14] = -s[0] * s[5] * s[14] + s[0] * s[6] * s[13] + s[4] * s[1] * s[14] - s[4] * s[2] * s[13] -
              s[12] * s[1] * s[6] + s[12] * s[2] * s[5];
    inv[3] = -s[1] * s[6] * s[11] + s[1] * s[7] * s[10] + s[5] * s[2] * s[11] - s[5] * s[3] * s[10] -
             s[9] * s[2] * s[7] + s[9] * s[3] * s[6];
    inv[7] = s[0] * s[6] * s[11] - s[0] * s[7] * s[10] - s[4] * s[2] * s[11] + s[4] * s[3] * s[10] +
             s[8] * s[2] * s[7] - s[8] * s[3] * s[6];
    inv[11] = -s[0] * s[5] * s[11] + s[0] * s[7] * s[9] + s[4] * s[1] * s[11] - s[4] * s[3] * s[9] -
              s[8] * s[1] * s[7] + s[8] * s[3] * s[5];
    inv[15] = s[0] * s[5] * s[10] - s[0] * s[6] * s[9] - s[4] * s[1] * s[10] + s[4] * s[2] * s[9] +
              s[8] * s[1] * s[6] - s[8] * s[2] * s[5];
    // Row 0 of the adjugate times column 0 of the input gives the determinant, reusing the
    // cofactors above.
    return s[0] * inv[0] + s[1] * inv[4] + s[2] * inv[8] + s[3] * inv[12];
}

} // namespace

float Matrix4x4::determinant() const {
    double adj[16];
    return static_cast<float>(Adjugate(m, adj));
}

Matrix4x4 Matrix4x4::inverse() const {
    // Placements (bottom row 0 0 0 1) invert through their 3x3 part: the
    // transpose of its cofactors over its determinant, and the translation
    // taken back through it. Computed in double like the general case.
    if (m[3] == 0.0f && m[7] == 0.0f && m[11] == 0.0f && m[15] == 1.0f) {
        const double a = m[0], b = m[4], c = m[8];  // row 0
        const double d = m[1], e = m[5], f = m[9];  // row 1
        const double g = m[2], h = m[6], k = m[10]; // row 2
        // The cofactors of row 0 serve twice: they give the determinant here and, once scaled, the
        // first column of the inverse.
        const double c00 = e * k - f * h, c01 = f * g - d * k, c02 = d * h - e * g;
        const double det = a * c00 + b * c01 + c * c02;
        // Only an exact zero counts as singular, so very small scales still invert: a uniform
        // 1e-30 has determinant 1e-90, which a double holds but a float would flush to zero. The
        // finite check turns NaN and infinite input into the zero matrix.
        if (det == 0.0 || !std::isfinite(det)) return zero();
        const double s = 1.0 / det;
        // Inverse rows (i00 i01 i02), ...; column-major storage.
        const double i00 = c00 * s, i01 = (c * h - b * k) * s, i02 = (b * f - c * e) * s;
        const double i10 = c01 * s, i11 = (a * k - c * g) * s, i12 = (c * d - a * f) * s;
        const double i20 = c02 * s, i21 = (b * g - a * h) * s, i22 = (a * e - b * d) * s;
        const double tx = m[12], ty = m[13], tz = m[14];
        Matrix4x4 r;
        r.m[0] = float(i00), r.m[4] = float(i01), r.m[8] = float(i02);
        r.m[1] = float(i10), r.m[5] = float(i11), r.m[9] = float(i12);
        r.m[2] = float(i20), r.m[6] = float(i21), r.m[10] = float(i22);
        // The new translation is minus the inverted 3x3 part times the old one. With scale 2 and x
        // translation 6, x = 1 maps to 8; the inverse has 0.5 and -3, and 8 * 0.5 - 3 = 1.
        r.m[12] = float(-(i00 * tx + i01 * ty + i02 * tz));
        r.m[13] = float(-(i10 * tx + i11 * ty + i12 * tz));
        r.m[14] = float(-(i20 * tx + i21 * ty + i22 * tz));
        r.m[3] = r.m[7] = r.m[11] = 0.0f;
        r.m[15] = 1.0f;
        return r;
    }
    double adj[16];
    const double det = Adjugate(m, adj);
    if (det == 0.0 || !std::isfinite(det)) return zero();
    Matrix4x4 r;
    const double invDet = 1.0 / det;
    // The adjugate uses the same column-major layout as m, so it is copied index for index.
    for (int i = 0; i < 16; ++i) r.m[i] = static_cast<float>(adj[i] * invDet);
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
    // With w = 0 there is no finite point to divide out, so x, y and z are returned undivided. A
    // perspective matrix does this for points in the eye plane, z = 0.
    if (r.w == 0.0f) return r.ToVector3();
    const float invW = 1.0f / r.w;
    return {r.x * invW, r.y * invW, r.z * invW};
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12],
            m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z,
            m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The cotangent of half the vertical angle: 90 degrees gives 1, and a narrower view gives a
    // larger factor. Aspect must not be 0 and zNear must differ from zFar, since both are divided
    // by below.
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 r = zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two terms are -2 and -3. Eye z = -1 gives depth -1 with w = 1,
    // and z = -3 gives 3 with w = 3, so 1 after the divide.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Makes w equal to -z, the distance in front of the eye. The identity's 1 at (3, 3) must be
    // absent for this, which is why r starts from zero.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 r;
    // Starting from the identity keeps w at 1, so no divide is needed. Each axis is scaled to a
    // width of 2 and then centred: left 0 and right 800 give 2/800 and an offset of -1, so 0 maps
    // to -1 and 800 to 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    // Negative because visible points have negative eye z: near 1 and far 3 give -1 with offset
    // -2, taking z = -1 to -1 and z = -3 to 1.
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return r;
}

Matrix4x4 Matrix4x4::CameraView(const Vector3& position, const Quaternion& rotation) {
    // inverse(T * R * S) with S = (1, 1, -1) is S * R^T * T^-1; built directly
    // rather than through the general inverse so it stays exact.
    const Matrix4x4 rot = Rotate(rotation);
    Matrix4x4 r;
    for (int row = 0; row < 3; ++row) {
        // Only the third row is negated; this is the z flip from the left-handed world to OpenGL's
        // eye space.
        const float sign = row == 2 ? -1.0f : 1.0f;
        // Row `row` of R^T is column `row` of R.
        const Vector3 axis{rot.m[row * 4], rot.m[row * 4 + 1], rot.m[row * 4 + 2]};
        r(row, 0) = sign * axis.x;
        r(row, 1) = sign * axis.y;
        r(row, 2) = sign * axis.z;
        // Moves the camera to the origin along each of its axes. An unrotated camera at (0, 0,
        // -10) gets -10 in the third row, so the world origin lands at eye z = -10, ten units in
        // front.
        r(row, 3) = -sign * Vector3::Dot(axis, position);
    }
    return r;
}

Matrix4x4 Matrix4x4::LookAtView(const Vector3& eye, const Vector3& target, const Vector3& up) {
    // If up is parallel to the viewing direction, LookRotation ignores it and takes the shortest
    // turn from +Z, so the roll is then not controlled by up.
    return CameraView(eye, Quaternion::LookRotation(target - eye, up));
}

std::ostream& operator<<(std::ostream& os, const Matrix4x4& m) {
    for (int row = 0; row < 4; ++row) {
        // Reads by row and column, so the text shows mathematical rows rather than storage order.
        // Rows are separated by semicolons, with no line breaks.
        os << (row == 0 ? "[" : " ") << m(row, 0) << ", " << m(row, 1) << ", " << m(row, 2) << ", " << m(row, 3)
           << (row == 3 ? "]" : ";");
    }
    return os;
}

} // namespace Pellmoor::Platform
