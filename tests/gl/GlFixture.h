#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/scene/EngineFixture.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"

// A fresh engine with the real renderer drawing into a 540 x 960 window (one
// window for the whole program, kept between tests).
class GlFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        using namespace Pellmoor::Platform;
        RenderModule::Register();
        ASSERT_TRUE(RenderModule::Install(false, 540, 960, "test_gl")) << "needs a display (run under xvfb-run)";
        Renderer::Get()->SetAntiAliasing(0);
        Renderer::Get()->SetPresentEnabled(true);
        // Built up front: a program first built in a test's last frame would
        // leave the driver writing its own shader cache from a thread while
        // the process exits, which LeakSanitizer's thread stop trips over.
        Renderer::Get()->BuildAllPrograms();
        RenderSettings::Reset();
    }

    // Reads the last frame; fails the test when there is none.
    void Read() {
        ASSERT_TRUE(Pellmoor::Platform::Renderer::ReadPixels(pixels, width, height));
        ASSERT_EQ(static_cast<size_t>(width) * height * 4, pixels.size());
    }
    // The average colour of a 5 x 5 block around a screen point (pixels,
    // origin at the bottom left, as cameras give them).
    Pellmoor::Platform::Color At(const Pellmoor::Platform::Vector3& screen) const {
        const int cx = static_cast<int>(screen.x), cy = height - 1 - static_cast<int>(screen.y);
        float sum[4] = {0, 0, 0, 0};
        int n = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x) {
                if (x < 0 || y < 0 || x >= width || y >= height) continue;
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                for (int i = 0; i < 4; ++i) sum[i] += p[i] / 255.0f;
                ++n;
            }
        if (n == 0) return {};
        return {sum[0] / n, sum[1] / n, sum[2] / n, sum[3] / n};
    }

    // (after Read) Every glyph of the label shows light ink inside its own box, and the
    // boxes are not simply filled.
    void ExpectInk(Pellmoor::Platform::Text* label, const std::string& what) const {
        ASSERT_NE(label, nullptr) << what;
        const Pellmoor::Platform::TextLayoutResult& layout = label->layout();
        ASSERT_FALSE(layout.glyphs.empty()) << what;
        Pellmoor::Platform::Font& font = Pellmoor::Platform::Font::Get();
        int allLit = 0, allTotal = 0;
        for (const Pellmoor::Platform::LaidGlyph& g : layout.glyphs) {
            if (g.isSprite) continue;
            const Pellmoor::Platform::GlyphMetrics& m = font.Metrics(g.key);
            if (m.right - m.left <= 0.0f) continue;  // a space
            const Pellmoor::Platform::Vector3 lo = label->transform()->TransformPoint({g.x + m.left * g.size, g.y + m.bottom * g.size, 0});
            const Pellmoor::Platform::Vector3 hi = label->transform()->TransformPoint({g.x + m.right * g.size, g.y + m.top * g.size, 0});
            int lit = 0, total = 0;
            for (int y = static_cast<int>(lo.y); y <= static_cast<int>(hi.y); ++y)
                for (int x = static_cast<int>(lo.x); x <= static_cast<int>(hi.x); ++x) {
                    if (x < 0 || y < 0 || x >= width || y >= height) continue;
                    const uint8_t* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
                    ++total;
                    if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++lit;
                }
            EXPECT_GE(lit, 2) << what << " glyph " << g.charIndex << " of '" << label->text << "'";
            allLit += lit;
            allTotal += total;
        }
        // Glyph boxes are tight (a dash fills its own), but the label's
        // glyphs together are never solid.
        EXPECT_LT(allLit, allTotal * 3 / 4) << what << " is drawn as solid blocks";
    }

    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};
