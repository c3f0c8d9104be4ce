/*
 * Turns UTF-8 bytes into code points and back for label and input text. Reading goes through
 * Decode, which moves the caller's offset forward by at least one byte on every call, so the loops
 * that count, cut, convert or filter text come to an end. Writing goes through Append, which puts
 * the replacement character in place of values UTF-8 cannot carry. Nothing is kept between calls.
 */
#include "platform/ui/Utf8.h"

namespace Pellmoor::Platform {

// The caller must keep i below text.size(): the lead byte is read without a check.
char32_t Utf8::Decode(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) {
        ++i;
        return c;
    }
    int extra = 0;
    char32_t cp = 0;
    // Smallest value that needs this sequence length. C0 80 would decode to 0, which is below
    // 0x80, so it is refused as an overlong form.
    char32_t min = 0;
    if ((c & 0xE0) == 0xC0) {
        extra = 1;
        cp = c & 0x1F;
        min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2;
        cp = c & 0x0F;
        min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3;
        cp = c & 0x07;
        min = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    if (i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k <= extra; ++k) {
        const unsigned char cc = byte(i + k);
        if ((cc & 0xC0) != 0x80) {
            // Stepping over the lead byte alone keeps what follows: E2 41 42 gives U+FFFD, then A
            // and B.
            ++i;
            return Replacement;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = Replacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then two groups of 6.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::u32string Utf8::ToCodePoints(std::string_view text) {
    std::u32string out;
    // The byte count is an upper bound, since each code point uses at least one byte.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(Decode(text, i));
    return out;
}

std::string Utf8::FromCodePoints(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (char32_t cp : codePoints) Append(out, cp);
    return out;
}

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) Decode(text, i);
    return n;
}

size_t Utf8::ByteOffset(std::string_view text, size_t codePointIndex) {
    // With characters of 1, 2 and 1 bytes, index 2 gives offset 3.
    size_t i = 0;
    for (size_t n = 0; n < codePointIndex && i < text.size(); ++n) Decode(text, i);
    return i;
}

std::string Utf8::Truncate(std::string_view text, size_t maxCodePoints) {
    // Malformed bytes before the cut are copied unchanged, not replaced.
    return std::string(text.substr(0, ByteOffset(text, maxCodePoints)));
}

bool Utf8::IsUnsafeInLabel(char32_t cp) {
    return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069);
}

std::string Utf8::StripUnsafeInLabel(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = Decode(text, i);
        if (!IsUnsafeInLabel(cp)) Append(out, cp);
    }
    return out;
}

}  // namespace Pellmoor::Platform
