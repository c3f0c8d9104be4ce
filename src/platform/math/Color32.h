#pragma once
#include "platform/math/Color.h"

#include <cstdint>
#include <iosfwd>

namespace Pellmoor::Platform {

// An RGBA colour with one byte per channel (vertex colours, pixels).
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    // Channels clamped to 0..1, then scaled to 0..255 and rounded to nearest.
    static Color32 FromColor(const Color& c);
    // Channels divided by 255.
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

    static Color32 Lerp(const Color32& x, const Color32& y, float t);
    static Color32 LerpUnclamped(const Color32& x, const Color32& y, float t);

    constexpr bool operator==(const Color32&) const = default;
};

// Debug text, e.g. for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Color32& v);

} // namespace Pellmoor::Platform
