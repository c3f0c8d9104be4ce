#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Pellmoor::Platform {

// Reads and writes PNG images as 8-bit RGBA pixels, rows from the top.
class PngCodec {
public:
    // Decodes a PNG file into RGBA; false (logged) when the file is missing
    // or not an image.
    static bool Read(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height);
    // Decodes PNG data held in memory.
    static bool Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height);
    // Writes RGBA pixels (rows from the top); with opaque the alpha channel is
    // left out and the file is RGB. False (logged) when it cannot be written.
    static bool Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                      bool opaque = false);
    // Encodes RGBA pixels into PNG bytes; empty on failure.
    static std::vector<uint8_t> Encode(const std::vector<uint8_t>& rgba, int width, int height, bool opaque = false);
    // Turns the rows upside down in place (OpenGL reads rows from the bottom).
    static void FlipRows(std::vector<uint8_t>& rgba, int width, int height);
};

}  // namespace Pellmoor::Platform
