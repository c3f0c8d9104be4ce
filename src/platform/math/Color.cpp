/*
 * Converts colours between gamma and linear space, RGB and HSV, and floats and HTML text. Parsing
 * accepts either a name from the table or hex digits after a '#', and both routes build a Color32
 * that is turned into a float colour. Writing goes the other way, through Color32::FromColor and
 * AppendHex. The space and HSV conversions work on the floats directly and do not pass through
 * bytes.
 */
#include "platform/math/Color.h"

#include "platform/core/Log.h"
#include "platform/math/Color32.h"
#include "platform/math/Mathf.h"

#include <cmath>
#include <ostream>

namespace Pellmoor::Platform {

namespace {

// Small values, negative ones included, take the straight segment, so pow never sees a negative
// base. Nothing is clamped, so values above 1 stay above 1.
float GammaToLinear(float c) {
    if (c <= 0.04045f) return c / 12.92f;
    return std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float LinearToGamma(float c) {
    if (c <= 0.0031308f) return c * 12.92f;
    return 1.055f * std::pow(c, 1.0f / 2.4f) - 0.055f;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (ToLower(a[i]) != ToLower(b[i])) return false;
    }
    return true;
}

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The HTML colour names that rich text and content files may use.
constexpr NamedColor kNamedColors[] = {
    {"red", 0xFF0000},     {"cyan", 0x00FFFF},   {"blue", 0x0000FF},      {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00},  {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF},  {"silver", 0xC0C0C0},    {"grey", 0x808080},
    {"gray", 0x808080},    {"black", 0x000000},  {"orange", 0xFFA500},    {"brown", 0xA52A2A},
    {"maroon", 0x800000},  {"green", 0x008000},  {"olive", 0x808000},     {"navy", 0x000080},
    {"teal", 0x008080},    {"aqua", 0x00FFFF},   {"magenta", 0xFF00FF},
};

void AppendHex(std::string& out, uint8_t value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    // The high digit comes first and both are always written, so 10 becomes "0A" and each channel
    // keeps its two places.
    out.push_back(kDigits[value >> 4]);
    out.push_back(kDigits[value & 0x0F]);
}

} // namespace

float& Color::operator[](int index) {
    switch (index) {
    case 0: return r;
    case 1: return g;
    case 2: return b;
    case 3: return a;
    default:
        Log::Error("Color index " + std::to_string(index) + " is out of range (0..3); using r");
        return r;
    }
}

float Color::operator[](int index) const {
    // Casting const away is only for reuse of the index check: the reference is read at once and
    // returned by value, so the object is not changed.
    return const_cast<Color&>(*this)[index];
}

// Alpha is copied unchanged; only the three colour channels are converted.
Color Color::linear() const { return {GammaToLinear(r), GammaToLinear(g), GammaToLinear(b), a}; }

Color Color::gamma() const { return {LinearToGamma(r), LinearToGamma(g), LinearToGamma(b), a}; }

void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v) {
    const float max = Mathf::Max(rgb.r, Mathf::Max(rgb.g, rgb.b));
    const float min = Mathf::Min(rgb.r, Mathf::Min(rgb.g, rgb.b));
    const float delta = max - min;
    v = max;
    // Black would divide by zero here, so its saturation is 0.
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; returning 0 also avoids dividing by a zero delta.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    float hue;
    // The largest channel picks the base of the hue, counted in sixths of the circle, and the
    // other two shift it by up to one sixth either way. For (1, 0, 0.5) this gives -0.5, which
    // becomes -0.083 after the division and wraps to about 0.917.
    if (max == rgb.r)
        hue = (rgb.g - rgb.b) / delta;
    else if (max == rgb.g)
        hue = 2.0f + (rgb.b - rgb.r) / delta;
    else
        hue = 4.0f + (rgb.r - rgb.g) / delta;
    hue /= 6.0f;
    if (hue < 0.0f) hue += 1.0f;
    h = hue;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color result{v, v, v, 1.0f};
    if (s > 0.0f) {
        const float h6 = Mathf::Repeat(h, 1.0f) * 6.0f;
        // The sector picks which channel holds v, which holds p and which one ramps between them.
        // Hue 0.25 with s and v at 1 gives h6 = 1.5, so sector 1, f = 0.5 and the colour (0.5, 1,
        // 0).
        const int sector = Mathf::Clamp(static_cast<int>(std::floor(h6)), 0, 5);
        const float f = h6 - static_cast<float>(sector);
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        switch (sector) {
        case 0: result = {v, t, p, 1.0f}; break;
        case 1: result = {q, v, p, 1.0f}; break;
        case 2: result = {p, v, t, 1.0f}; break;
        case 3: result = {p, q, v, 1.0f}; break;
        case 4: result = {t, p, v, 1.0f}; break;
        default: result = {v, p, q, 1.0f}; break;
        }
    }
    // With hdr set, a v above 1 carries through to the channels.
    if (!hdr) {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

// out is written only on success, so a caller can preset a fallback colour. Hex digits without the
// '#' are looked up as a name and fail.
bool Color::ParseHtmlString(std::string_view text, Color& out) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoreCase(text, named.name)) {
                // Each cast keeps the low byte: 0xFFA500 gives 0xFF, 0xA5 and 0x00.
                out = Color32(static_cast<uint8_t>(named.rgb >> 16), static_cast<uint8_t>(named.rgb >> 8),
                              static_cast<uint8_t>(named.rgb))
                          .ToColor();
                return true;
            }
        }
        return false;
    }
    const std::string_view hex = text.substr(1);
    int digits[8];
    // This check must come before the loop, as it keeps the writes within the eight entries of
    // digits.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (size_t i = 0; i < hex.size(); ++i) {
        digits[i] = HexDigit(hex[i]);
        if (digits[i] < 0) return false;
    }
    // Alpha starts at 255, so the forms with three or six digits come out opaque.
    uint8_t channels[4] = {0, 0, 0, 255};
    if (hex.size() <= 4) {
        // Short form: each digit is doubled (#F80 == #FF8800).
        for (size_t i = 0; i < hex.size(); ++i) channels[i] = static_cast<uint8_t>(digits[i] * 17);
    } else {
        for (size_t i = 0; i < hex.size() / 2; ++i)
            channels[i] = static_cast<uint8_t>(digits[2 * i] * 16 + digits[2 * i + 1]);
    }
    out = Color32(channels[0], channels[1], channels[2], channels[3]).ToColor();
    return true;
}

// The result has no leading '#', which ParseHtmlString needs to read it back.
std::string Color::ToHtmlStringRGB(const Color& c) {
    const Color32 c32 = Color32::FromColor(c);
    std::string out;
    out.reserve(6);
    AppendHex(out, c32.r);
    AppendHex(out, c32.g);
    AppendHex(out, c32.b);
    return out;
}

std::string Color::ToHtmlStringRGBA(const Color& c) {
    std::string out = ToHtmlStringRGB(c);
    AppendHex(out, Color32::FromColor(c).a);
    return out;
}

std::ostream& operator<<(std::ostream& os, const Color& v) {
    return os << "RGBA(" << v.r << ", " << v.g << ", " << v.b << ", " << v.a << ")";
}

} // namespace Pellmoor::Platform
