/*
 * Answers size questions from the current window if there is one, otherwise from the cameras'
 * virtual screen, which SetSize and Reset change.
 */
#include "platform/input/Display.h"

#include "platform/render/Camera.h"
#include "platform/render/Window.h"

namespace Pellmoor::Platform {

int Display::width() {
    if (Window* w = Window::Get()) return w->width() > 0 ? w->width() : 1;
    return Camera::virtualScreenWidth();
}

int Display::height() {
    if (Window* w = Window::Get()) return w->height() > 0 ? w->height() : 1;
    return Camera::virtualScreenHeight();
}

void Display::SetSize(int width, int height) { Camera::SetVirtualScreenSize(width, height); }

float Display::pixelsPerPoint() {
    Window* w = Window::Get();
    if (!w) return 1.0f;
    // Drawable pixels over window coordinates: 1080 pixels across 540 points give 2; zero points
    // fall back to 1.
    int points = w->windowWidth();
    return points > 0 ? static_cast<float>(w->width()) / static_cast<float>(points) : 1.0f;
}

void Display::Reset() { Camera::SetVirtualScreenSize(kHeadlessWidth, kHeadlessHeight); }

}  // namespace Pellmoor::Platform
