#pragma once
#include <string>
#include <string_view>

namespace Pellmoor::Platform {

// UTF-8 helpers for labels and text input. Malformed bytes decode as U+FFFD
// (one byte at a time), so any input can be walked without failing.
class Utf8 {
public:
    static constexpr char32_t Replacement = 0xFFFD;

    // Decodes the code point at byte offset i and moves i past it.
    static char32_t Decode(std::string_view text, size_t& i);
    static void Append(std::string& out, char32_t codePoint);
    static std::u32string ToCodePoints(std::string_view text);
    static std::string FromCodePoints(std::u32string_view codePoints);
    // Number of code points.
    static size_t Length(std::string_view text);
    // The first maxCodePoints code points (never cuts a sequence in half).
    static std::string Truncate(std::string_view text, size_t maxCodePoints);
    // Byte offset of the code point with the given index (the size when past the end).
    static size_t ByteOffset(std::string_view text, size_t codePointIndex);

    // True for what must never reach a one-line label from outside text: C0 and
    // C1 controls, DEL, line and paragraph separators, and the bidirectional
    // embeddings, overrides and isolates (U+202A-U+202E, U+2066-U+2069), which
    // can flip the text around them.
    static bool IsUnsafeInLabel(char32_t codePoint);
    // The text without those code points (malformed bytes become U+FFFD).
    static std::string StripUnsafeInLabel(std::string_view text);
};

}  // namespace Pellmoor::Platform
