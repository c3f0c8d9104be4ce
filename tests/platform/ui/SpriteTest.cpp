/*
 * Checks how sprites are found by name, painted into shared atlas pages and read back. The tests
 * look at single pixels through a sprite's page and texture coordinates, so a wrong coordinate
 * shows up just as a wrong pixel does. The atlas is one instance shared by the tests, which is why
 * they compare its versions and heights before and after a change instead of expecting fixed
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/PngCodec.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAtlas.h"

using namespace Pellmoor::Platform;

namespace {

// The premultiplied RGBA of a sprite pixel (x right, y down from its top-left).
std::vector<int> Pixel(const Sprite& s, int x, int y) {
    const SpriteAtlas::Page& page = SpriteAtlas::Get().page(s.page());
    // Coordinates are fractions of the page's present size, so they are read anew on each call.
    // Adding 0.5 before the cast rounds to the nearest pixel: 129.9999 becomes 130, not 129. x and
    // y are not checked and must lie inside the sprite.
    Vector2 uv = s.uvMin();
    int px = static_cast<int>(uv.x * static_cast<float>(page.width) + 0.5f) + x;
    int py = static_cast<int>(uv.y * static_cast<float>(page.height) + 0.5f) + y;
    const uint8_t* p = &page.pixels[(static_cast<size_t>(py) * page.width + px) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace

TEST(Sprite, ProceduralShapesArePaintedWhenTheirPageIsNeeded) {
    Sprite* circle = Sprite::Find("circle");
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(circle->size(), Vector2(128, 128));
    EXPECT_EQ(Pixel(*circle, 64, 64), (std::vector<int>{255, 255, 255, 255}));
    EXPECT_EQ(Pixel(*circle, 2, 2)[3], 0);
    Sprite* coin = Sprite::Find("coin");
    ASSERT_NE(coin, nullptr);
    std::vector<int> face = Pixel(*coin, 64, 30);
    EXPECT_GT(face[0], 200);
    EXPECT_LT(face[2], 120);
    Sprite* rounded = Sprite::Find("rounded:10");
    ASSERT_NE(rounded, nullptr);
    EXPECT_EQ(rounded->border(), Vector4(12, 12, 12, 12));
    EXPECT_EQ(Sprite::Find("rounded:10"), rounded) << "made once";
    for (const char* icon : {"star", "heart", "arrow", "cross", "check", "lock", "gear", "play", "plus"}) {
        Sprite* s = Sprite::Find(icon);
        ASSERT_NE(s, nullptr) << icon;
        // Every fourth pixel in both directions gives 32 * 32 = 1024 samples; more than 150 and
        // fewer than 900 opaque ones exclude a nearly blank and a nearly solid icon.
        int ink = 0;
        for (int y = 0; y < 128; y += 4)
            for (int x = 0; x < 128; x += 4) ink += Pixel(*s, x, y)[3] > 128;
        EXPECT_GT(ink, 150) << icon;
        EXPECT_LT(ink, 900) << icon;
    }
}

TEST(Sprite, AGrowingPageKeepsItsSpritesWhereTheirCoordinatesPoint) {
    SpriteAtlas& atlas = SpriteAtlas::Get();
    Sprite* first = Sprite::Find("ring");
    ASSERT_NE(first, nullptr);
    const std::vector<int> ink = Pixel(*first, 64, 4);   // on the ring
    const std::vector<int> hole = Pixel(*first, 64, 64); // its empty middle
    ASSERT_GT(ink[3], 200);
    ASSERT_EQ(hole[3], 0);
    const int page = first->page();
    const int height = atlas.pageHeight(page);
    // Earlier tests in the same process may have filled the page, and a full-size page cannot show
    // growth.
    if (height == SpriteAtlas::kPageSize) GTEST_SKIP() << "the page is full-size already";
    const int layout = atlas.layoutVersion();
    // Shapes of rising size until the shared page has had to grow.
    Sprite* last = nullptr;
    // Each number names another sprite that needs room in the atlas. The loop runs at least once,
    // so last is set afterwards.
    for (int n = 40; n <= 200 && atlas.pageHeight(page) == height; ++n) {
        last = Sprite::Find("rounded:" + std::to_string(n));
        ASSERT_NE(last, nullptr);
    }
    ASSERT_GT(atlas.pageHeight(page), height) << "the page grew";
    EXPECT_NE(atlas.layoutVersion(), layout);
    EXPECT_EQ(atlas.pageWidth(page), SpriteAtlas::kPageSize);
    // When the height changes, the vertical coordinate must be rescaled for the same pixel row to
    // be found.
    EXPECT_EQ(Pixel(*first, 64, 4), ink) << "painted rows kept their place";
    EXPECT_EQ(Pixel(*first, 64, 64), hole);
    const int mid = static_cast<int>(last->size().x) / 2;
    EXPECT_EQ(Pixel(*last, mid, mid), (std::vector<int>{255, 255, 255, 255}));
}

TEST(Sprite, AReleasedPageIsPaintedAgainAsItWas) {
    SpriteAtlas& atlas = SpriteAtlas::Get();
    Sprite* ring = Sprite::Find("ring:20");
    Sprite* star = Sprite::Find("star");
    ASSERT_TRUE(ring && star);
    ASSERT_EQ(ring->page(), star->page());
    const int page = ring->page();
    // A copy, because the page's own pixels are about to be released. The plain == inside
    // EXPECT_TRUE below keeps a failure from printing the whole page.
    const std::vector<uint8_t> painted = atlas.page(page).pixels;
    const int version = atlas.pageVersion(page);
    atlas.ReleasePixels(page);
    EXPECT_TRUE(atlas.page(page).pixels == painted) << "the same pixels, painted again";
    EXPECT_EQ(atlas.pageVersion(page), version) << "nothing new to upload";
    // A sprite added after a release joins the ones painted before.
    atlas.ReleasePixels(page);
    Sprite* added = Sprite::Find("rounded:23");
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(added->page(), page);
    EXPECT_NE(atlas.pageVersion(page), version);
    EXPECT_EQ(Pixel(*ring, 64, 64)[3], 0);
    EXPECT_GT(Pixel(*ring, 64, 2)[3], 200);
    EXPECT_EQ(Pixel(*added, 26, 26), (std::vector<int>{255, 255, 255, 255}));
}

TEST(Sprite, ImagesComeFromPngFilesAndUnknownNamesAreReportedOnce) {
    const std::string folder = ::testing::TempDir();
    std::vector<uint8_t> rgba = {255, 0, 0, 128, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255, 255};
    ASSERT_TRUE(PngCodec::Write(folder + "ui_sprite_test.png", rgba, 2, 2));
    Assets::SetRoot(folder);
    Sprite* s = Sprite::Find("ui_sprite_test.png");
    // Pixels are read after this reset, so they must not depend on the folder still being set.
    Assets::Reset();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->size(), Vector2(2, 2));
    // Each colour channel is multiplied by alpha: 255 * 128 / 255 = 128.
    EXPECT_EQ(Pixel(*s, 0, 0), (std::vector<int>{128, 0, 0, 128})) << "stored premultiplied";
    EXPECT_EQ(Pixel(*s, 1, 1), (std::vector<int>{255, 255, 255, 255}));

    LogCapture capture;
    EXPECT_EQ(Sprite::Find("no-such-sprite"), nullptr);
    EXPECT_EQ(Sprite::Find("missing/file.png"), nullptr);
    EXPECT_TRUE(capture.ContainsError("no-such-sprite"));
    EXPECT_TRUE(capture.ContainsError("missing/file.png"));
    const size_t errors = capture.ErrorCount();
    // The lookups still return null but add no error. The counts work out only if each name is
    // looked up for the first time under the capture above.
    EXPECT_EQ(Sprite::Find("no-such-sprite"), nullptr);
    EXPECT_EQ(Sprite::Find("missing/file.png"), nullptr);
    EXPECT_EQ(capture.ErrorCount(), errors) << "each is reported once";
}
