#pragma once

#include "engine/render/Rect.h"

namespace engine {

// The size of what the game draws into, in pixels: the portrait column of the design's shape
// (9:16), as large as fits and centred in the window's drawable area (high-DPI pixels, not
// window points) or the offscreen surface when headless. Screen points everywhere in the
// engine are these pixels, origin the column's top left, y down; the bars beside or above
// and below the column are outside the screen.
class Screen {
public:
    // The shape the game is laid out for (and the default window's size).
    static constexpr int kDesignWidth = 540;
    static constexpr int kDesignHeight = 960;

    static int Width() { return width; }
    static int Height() { return height; }
    // Width / height.
    static float Ratio() { return height > 0 ? float(width) / float(height) : 1.0f; }
    // The part of the screen free of notches and rounded corners, in the same pixels. The
    // whole screen on the desktop.
    static Rect SafeArea() { return safeArea; }
    // Display pixels per window point (2 on a high-DPI display).
    static float PixelDensity() { return density; }

    // Where the column sits in the drawing target, in target pixels (the whole target when
    // it already has the design's shape).
    static Rect Column() { return column; }
    // The largest rectangle of the design's shape that fits a target of that size, centred,
    // in whole pixels.
    static Rect FitColumn(int targetWidth, int targetHeight);

    // Set by the window (or the headless target) when the target's size changes: the
    // screen becomes the column fitted into it.
    static void SetTarget(int targetWidth, int targetHeight, float pixelDensity = 1.0f);
    // Sets the screen's size directly, as a target of exactly that size (tests).
    static void Set(int widthPixels, int heightPixels, float pixelDensity = 1.0f);
    static void SetSafeArea(Rect area) { safeArea = area; }

private:
    static inline int width = 540;
    static inline int height = 960;
    static inline float density = 1.0f;
    static inline Rect safeArea{0, 0, 540, 960};
    static inline Rect column{0, 0, 540, 960};
};

} // namespace engine
