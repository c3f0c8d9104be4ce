/*
 * Converts between PNG data and tightly packed RGBA pixels through the stb libraries, whose
 * implementations are compiled into this unit. Read loads a whole file and passes it to Decode;
 * Write checks the pixel count, calls Encode and puts the result on disk. The in-memory functions
 * report failure only through their return value, while Read and Write also log it.
 */
#include "platform/render/PngCodec.h"

#include <cstring>
#include <fstream>

#include "platform/core/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace Pellmoor::Platform {

namespace {
// Multiplies in size_t, so large dimensions do not overflow int. Spare bytes are accepted: 2 x 2
// needs 16 bytes, and a buffer of 20 passes too.
bool ValidSize(int width, int height, size_t bytes) {
    return width > 0 && height > 0 && bytes >= static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
}

// Callback for stb's writer; context is the vector that Encode passes in. Appending keeps the
// result right however many chunks arrive.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

bool PngCodec::Decode(const uint8_t* data, size_t size, std::vector<uint8_t>& rgba, int& width, int& height) {
    // stb takes the length as an int, so a larger size cannot be handed over.
    if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) return false;
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand any image to four channels; channels only receives the count
    // stored in the file.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (!pixels) return false;
    // The outputs are touched only from here on, so a failed decode leaves the caller's values as
    // they were.
    rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    width = w;
    height = h;
    return true;
}

bool PngCodec::Read(const std::string& path, std::vector<uint8_t>& rgba, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("image: cannot open " + path);
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!Decode(bytes.data(), bytes.size(), rgba, width, height)) {
        Log::Error("image: " + path + " is not a readable PNG file");
        return false;
    }
    return true;
}

std::vector<uint8_t> PngCodec::Encode(const std::vector<uint8_t>& rgba, int width, int height, bool opaque) {
    std::vector<uint8_t> out;
    if (!ValidSize(width, height, rgba.size())) return out;
    const int channels = opaque ? 3 : 4;
    std::vector<uint8_t> rgb;
    const uint8_t* source = rgba.data();
    if (opaque) {
        const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
        rgb.resize(count * 3);
        // Drops each alpha byte: pixel 2 moves from bytes 8-10 of the source to bytes 6-8.
        for (size_t i = 0; i < count; ++i) std::memcpy(&rgb[i * 3], &rgba[i * 4], 3);
        source = rgb.data();
    }
    // The last argument is the row length in bytes, without padding. Partial output is cleared
    // because an empty vector is the sign of failure.
    if (!stbi_write_png_to_func(&AppendBytes, &out, width, height, channels, source, width * channels)) out.clear();
    return out;
}

bool PngCodec::Write(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                     bool opaque) {
    // Encode would reject this too, but only with an empty result; checking first gives the log
    // the exact reason.
    if (!ValidSize(width, height, rgba.size())) {
        Log::Error("image: cannot write " + path + ": the pixels do not match " + std::to_string(width) + "x" +
                   std::to_string(height));
        return false;
    }
    std::vector<uint8_t> png = Encode(rgba, width, height, opaque);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (png.empty() || !out) {
        Log::Error("image: cannot write " + path);
        return false;
    }
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    if (!out) {
        Log::Error("image: cannot write " + path);
        return false;
    }
    return true;
}

void PngCodec::FlipRows(std::vector<uint8_t>& rgba, int width, int height) {
    if (!ValidSize(width, height, rgba.size())) return;
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> row(stride);
    // Stopping at half the height keeps pairs from being swapped back. With 5 rows, 0 and 4 then 1
    // and 3 trade places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &rgba[static_cast<size_t>(y) * stride];
        uint8_t* b = &rgba[static_cast<size_t>(height - 1 - y) * stride];
        std::memcpy(row.data(), a, stride);
        std::memcpy(a, b, stride);
        std::memcpy(b, row.data(), stride);
    }
}

}  // namespace Pellmoor::Platform
