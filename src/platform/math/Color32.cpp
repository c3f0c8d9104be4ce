/*
 * Converts float colours to byte colours and blends byte colours, one channel at a time. Both
 * paths work in float and return to a byte through a clamp and a rounding step, so a result past
 * either end stops at 0 or 255 instead of wrapping.
 */
#include "platform/math/Color32.h"

#include "platform/math/Mathf.h"

#include <ostream>

namespace Pellmoor::Platform {

namespace {

// 0..1 to 0..255, clamped and rounded to nearest; NaN reads as 0.
uint8_t ToByte(float channel) {
    if (!(channel > 0.0f)) return 0;
    if (channel >= 1.0f) return 255;
    // Adding 0.5 makes the truncating cast round to nearest: 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(channel * 255.0f + 0.5f);
}

uint8_t LerpByte(uint8_t x, uint8_t y, float t) {
    const float v = static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t;
    // The negated test also catches NaN, which must not reach the cast.
    if (!(v > 0.0f)) return 0;
    if (v >= 255.0f) return 255;
    return static_cast<uint8_t>(v + 0.5f);
}

} // namespace

Color32 Color32::FromColor(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color32 Color32::Lerp(const Color32& x, const Color32& y, float t) {
    return LerpUnclamped(x, y, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(const Color32& x, const Color32& y, float t) {
    return {LerpByte(x.r, y.r, t), LerpByte(x.g, y.g, t), LerpByte(x.b, y.b, t), LerpByte(x.a, y.a, t)};
}

std::ostream& operator<<(std::ostream& os, const Color32& v) {
    return os << "RGBA(" << int(v.r) << ", " << int(v.g) << ", " << int(v.b) << ", " << int(v.a) << ")";
}

} // namespace Pellmoor::Platform
