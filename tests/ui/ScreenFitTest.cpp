#include <gtest/gtest.h>

#include "ui/ScreenFit.h"

using namespace Pellmoor::Splashfin;

// The settings panel's numbers: as authored on a portrait screen, shrunk to
// the room left between the bands on a landscape one, never below the floor.
TEST(ScreenFitTest, ThePanelShrinksOnlyWhenTheScreenIsTooLow) {
    ScreenFit fit;
    fit.contentHeight = 1240;
    fit.topBand = 20;
    fit.bottomBand = 290;
    fit.minScale = 0.5f;
    EXPECT_FLOAT_EQ(fit.ScaleFor(1920), 1.0f);
    EXPECT_FLOAT_EQ(fit.ScaleFor(1550), 1.0f);
    EXPECT_FLOAT_EQ(fit.ScaleFor(1080), 770.0f / 1240.0f);
    EXPECT_FLOAT_EQ(fit.ScaleFor(400), 0.5f);
    EXPECT_FLOAT_EQ(fit.ScaleFor(-5), 0.5f);
    fit.contentHeight = 0;
    EXPECT_FLOAT_EQ(fit.ScaleFor(400), 1.0f);
}
