#pragma once
#include "platform/math/Vector2.h"

namespace Pellmoor::Platform {

// The size of the drawing surface in pixels, as input and the UI see it: the
// window's drawable size, or without a window the cameras' virtual screen
// (540x960 unless set), so UI, cameras and input always agree.
class Display {
public:
    static int width();
    static int height();
    static Vector2 size() { return {static_cast<float>(width()), static_cast<float>(height())}; }
    // The headless screen size (the cameras' virtual screen); sizes below 1
    // are raised to 1. A window's size is the window's own.
    static void SetSize(int width, int height);
    // Pixels per window coordinate (above 1 on high-density screens).
    static float pixelsPerPoint();
    // Back to the default headless size.
    static void Reset();

    static constexpr int kHeadlessWidth = 540;
    static constexpr int kHeadlessHeight = 960;
};

}  // namespace Pellmoor::Platform
