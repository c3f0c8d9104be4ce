#pragma once
#include <iosfwd>
#include <string>
#include <string_view>

namespace Pellmoor::Platform {

// An RGBA colour with float channels, normally 0..1 (HDR values may exceed 1).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Index 0..3 is r, g, b, a; any other index logs an error and reads r.
    float& operator[](int index);
    float operator[](int index) const;

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    constexpr Color& operator+=(const Color& o) { *this = *this + o; return *this; }
    constexpr Color& operator-=(const Color& o) { *this = *this - o; return *this; }
    constexpr Color& operator*=(const Color& o) { *this = *this * o; return *this; }
    constexpr Color& operator*=(float s) { *this = *this * s; return *this; }
    // Approximate: equal when the squared distance over all four channels is below 1e-10.
    constexpr bool operator==(const Color& o) const {
        const Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }

    static constexpr Color LerpUnclamped(const Color& x, const Color& y, float t) { return x + (y - x) * t; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // Luminance-weighted grey level of the colour.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float maxColorComponent() const { return r > g ? (r > b ? r : b) : (g > b ? g : b); }
    // The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // sRGB transfer: linear() converts an sRGB (gamma) colour into linear light,
    // gamma() the reverse. Alpha is unchanged.
    Color linear() const;
    Color gamma() const;

    // Hue, saturation and value, all 0..1.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);
    // Hue wraps; with hdr false the result is clamped to 0..1. Alpha is 1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Parses "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" (hex digits of either
    // case) or an HTML colour name ("red", "teal", ...). On failure returns
    // false and leaves out unchanged.
    static bool ParseHtmlString(std::string_view text, Color& out);
    // "RRGGBB" / "RRGGBBAA" in upper-case hex, without '#', channels clamped.
    static std::string ToHtmlStringRGB(const Color& c);
    static std::string ToHtmlStringRGBA(const Color& c);
};

constexpr Color operator*(float s, const Color& c) { return c * s; }

// Debug text, e.g. for logs and test failure messages.
std::ostream& operator<<(std::ostream& os, const Color& v);

} // namespace Pellmoor::Platform
