/*
 * Sends small generated images through the PNG encoder and decoder, in memory and through files,
 * and compares the bytes. Pixels are tightly packed RGBA rows, so a buffer holds width x height x
 * 4 bytes. Bad input must yield false or null, and the file cases must also log an error naming
 * the file.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/render/PngCodec.h"
#include "platform/render/Texture2D.h"

using namespace Pellmoor::Platform;

namespace {

// Each channel follows its own formula, so swapped channels or rows change the bytes. The largest
// step used, x = 4, gives 160, so nothing wraps at 256.
std::vector<uint8_t> Gradient(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 40);
            p[1] = static_cast<uint8_t>(y * 40);
            p[2] = static_cast<uint8_t>(x + y);
            p[3] = static_cast<uint8_t>(255 - x);
        }
    return px;
}

TEST(PngCodec, EncodesAndDecodesExactly) {
    const auto pixels = Gradient(5, 3);
    const auto png = PngCodec::Encode(pixels, 5, 3);
    ASSERT_FALSE(png.empty());
    std::vector<uint8_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(PngCodec::Decode(png.data(), png.size(), back, w, h));
    EXPECT_EQ(w, 5);
    EXPECT_EQ(h, 3);
    EXPECT_EQ(back, pixels);

    // Opaque files drop alpha; it reads back as 255.
    const auto rgb = PngCodec::Encode(pixels, 5, 3, true);
    ASSERT_TRUE(PngCodec::Decode(rgb.data(), rgb.size(), back, w, h));
    // Decoding returns four channels even for a file without alpha, so every fourth byte must be
    // 255 and the others must match the source.
    for (size_t i = 0; i < back.size(); ++i) EXPECT_EQ(back[i], (i % 4 == 3) ? 255 : pixels[i]);
}

TEST(PngCodec, WritesAndReadsFiles) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("png-codec-" + std::to_string(::getpid()) + ".png")).string();
    const auto pixels = Gradient(4, 4);
    ASSERT_TRUE(PngCodec::Write(path, pixels, 4, 4));
    std::vector<uint8_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(PngCodec::Read(path, back, w, h));
    EXPECT_EQ(back, pixels);
    auto texture = Texture2D::Load(path);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(Texture2D::Load(path), texture);  // loaded once
    std::filesystem::remove(path);
}

TEST(PngCodec, FlipRowsTurnsTheImageUpsideDown) {
    auto pixels = Gradient(3, 4);
    const auto original = pixels;
    PngCodec::FlipRows(pixels, 3, 4);
    // A row is 3 pixels x 4 bytes = 12 bytes. Row 0 must equal the old row 3 and row 1 the old row
    // 2, with the pixels inside a row in their old order.
    for (int y = 0; y < 4; ++y)
        for (int i = 0; i < 12; ++i) EXPECT_EQ(pixels[y * 12 + i], original[(3 - y) * 12 + i]);
}

TEST(PngCodec, BadInputIsReportedNotFatal) {
    LogCapture capture;
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    EXPECT_FALSE(PngCodec::Read("/nonexistent/picture.png", out, w, h));
    EXPECT_TRUE(capture.ContainsError("picture.png"));
    const uint8_t junk[] = {1, 2, 3, 4, 5};
    EXPECT_FALSE(PngCodec::Decode(junk, sizeof(junk), out, w, h));
    // A 2 x 2 image needs 16 bytes, so 7 are refused by the size check.
    EXPECT_FALSE(PngCodec::Write("/tmp/short.png", std::vector<uint8_t>(7), 2, 2));
    EXPECT_TRUE(capture.ContainsError("short.png"));
    EXPECT_EQ(Texture2D::Load("/nonexistent/picture.png"), nullptr);
    Texture2D texture(2, 2);
    // 3 x 3 needs 36 bytes and gets 4. The refused call must leave the texture at its old size.
    EXPECT_FALSE(texture.SetPixels(3, 3, std::vector<uint8_t>(4)));
    EXPECT_EQ(texture.width(), 2);
}

}  // namespace
