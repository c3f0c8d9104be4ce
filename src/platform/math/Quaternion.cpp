#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <ostream>

namespace Pellmoor::Platform {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// Degrees wrapped into [0, 360); -0 and values a hair below 0 read as 0.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped) + 0.0f;
    if (result >= 360.0f - 1e-5f) result = 0.0f;
    return result;
}

// The rotation whose columns are the images of +X, +Y and +Z (an orthonormal basis).
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

} // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // Closed form of AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    // Most rotations turn about one axis: an angle of 0 needs no sine.
    auto half = [](float degrees, double& s, double& c) {
        if (degrees == 0.0f) {
            s = 0.0;
            c = 1.0;
            return;
        }
        // The half angle is formed in double; its sine and cosine in float
        // are as precise as the float result needs, and much cheaper.
        const float h = static_cast<float>(degrees * kDeg2Rad * 0.5);
        s = std::sin(h);
        c = std::cos(h);
    };
    double sx, cx, sy, cy, sz, cz;
    half(xDegrees, sx, cx);
    half(yDegrees, sy, cy);
    half(zDegrees, sz, cz);
    return {static_cast<float>(sx * cy * cz + cx * sy * sz),
            static_cast<float>(cx * sy * cz - sx * cy * sz),
            static_cast<float>(cx * cy * sz - sx * sy * cz),
            static_cast<float>(cx * cy * cz + sx * sy * sz)};
}

Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    const double norm = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
    if (norm < 1e-12) return Vector3::zero();
    qx /= norm;
    qy /= norm;
    qz /= norm;
    qw /= norm;

    // Rotation matrix entries (row, column) of R = Ry * Rx * Rz.
    const double r00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double r01 = 2.0 * (qx * qy - qw * qz);
    const double r10 = 2.0 * (qx * qy + qw * qz);
    const double r11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double r12 = 2.0 * (qy * qz - qw * qx);
    const double r20 = 2.0 * (qx * qz - qw * qy);
    const double r21 = 2.0 * (qy * qz + qw * qx);

    // r10 = cos x sin z and r11 = cos x cos z, so their length is cos x, taken >= 0
    // (x in -90..90). Near gimbal lock z is undefined; it is set to 0 there.
    const double cosX = std::hypot(r10, r11);
    const double ex = std::atan2(-r12, cosX);
    const double ez = cosX < 1e-6 ? 0.0 : std::atan2(r10, r11);
    // With z known, y follows from entries that stay well conditioned at the
    // poles: r00 cz - r01 sz = cos y, r21 sz - r20 cz = sin y.
    const double sz = std::sin(ez), cz = std::cos(ez);
    const double ey = std::atan2(r21 * sz - r20 * cz, r00 * cz - r01 * sz);
    return {WrapDegrees(ex * kRad2Deg), WrapDegrees(ey * kRad2Deg), WrapDegrees(ez * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    const float length = axis.magnitude();
    if (!(length > 1e-12f)) return identity();
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const Vector3 n = axis * (std::sin(half) / length);
    return {n.x, n.y, n.z, std::cos(half)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    const Quaternion q = Normalize(*this);
    const float cosHalf = Mathf::Clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(cosHalf) * Mathf::Rad2Deg;
    const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (sinHalf < 1e-7f) {
        axis = Vector3::right();
        return;
    }
    axis = Vector3{q.x, q.y, q.z} / sinHalf;
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 right = Vector3::Cross(up, f);
    const float rightSqr = right.sqrMagnitude();
    if (rightSqr < 1e-12f) {
        // Up is zero or parallel to forward: take the shortest turn of +Z.
        return FromToRotation(Vector3::forward(), f);
    }
    right /= std::sqrt(rightSqr);
    const Vector3 newUp = Vector3::Cross(f, right);
    return FromBasis(right, newUp, f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity();
    const float d = Vector3::Dot(a, b);
    if (d >= 1.0f - 1e-7f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any perpendicular axis.
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        axis.Normalize();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(a, b);
    return Normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The relative rotation's half angle, via atan2 to stay exact for tiny angles.
    const Quaternion r = Inverse(a) * b;
    const float vectorLength = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(vectorLength, std::fabs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = Dot(a, b);
    Quaternion end = b;
    if (d < 0.0f) {
        end = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa;
    float wb;
    if (d > 0.9995f) {
        // Nearly the same rotation: a normalised lerp is exact enough.
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb});
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    // Rotations that are unit already (within float rounding) are kept as
    // they are: dividing would move them by an ulp at most.
    const float lengthSqr = Dot(q, q);
    if (std::fabs(lengthSqr - 1.0f) <= 2.4e-7f) return q;
    const float mag = std::sqrt(lengthSqr);
    if (!(mag > 1e-6f)) return identity();
    return {q.x / mag, q.y / mag, q.z / mag, q.w / mag};
}

bool Quaternion::operator==(const Quaternion& o) const {
    return std::fabs(Dot(*this, o)) > 0.999999f;
}

std::ostream& operator<<(std::ostream& os, const Quaternion& v) {
    return os << "(" << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ")";
}

} // namespace Pellmoor::Platform
