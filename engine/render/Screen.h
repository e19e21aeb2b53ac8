#pragma once

#include "engine/render/Rect.h"

namespace engine {

// The size of what the game draws into, in pixels: the window's drawable area (high-DPI
// pixels, not window points), or the offscreen surface when headless. Screen points
// everywhere in the engine are these pixels, origin top left, y down (as SDL's events,
// scaled to pixels).
class Screen {
public:
    static int Width() { return width; }
    static int Height() { return height; }
    // Width / height.
    static float Ratio() { return height > 0 ? float(width) / float(height) : 1.0f; }
    // The part of the screen free of notches and rounded corners, in the same pixels. The
    // whole screen on the desktop.
    static Rect SafeArea() { return safeArea; }
    // Display pixels per window point (2 on a high-DPI display).
    static float PixelDensity() { return density; }

    // Set by the window (or the headless target) when the size changes; tests may set it.
    static void Set(int widthPixels, int heightPixels, float pixelDensity = 1.0f);
    static void SetSafeArea(Rect area) { safeArea = area; }

private:
    static inline int width = 540;
    static inline int height = 960;
    static inline float density = 1.0f;
    static inline Rect safeArea{0, 0, 540, 960};
};

} // namespace engine
