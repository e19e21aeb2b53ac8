/*
 * Fits a column of the design's shape into a drawing target and stores the resulting screen size,
 * density and offset in static state shared by the whole program.
 */
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

Rect Screen::FitColumn(int targetWidth, int targetHeight) {
    int tw = std::max(1, targetWidth), th = std::max(1, targetHeight);
    // For 1920 x 1080 the target is too wide, so w = 1080 * 540 / 960 = 607.5, rounded to 608, and
    // x = 656.
    int w = tw, h = th;
    // Integer cross-multiplication, so a target of exactly the design's shape is left whole.
    if (int64_t(tw) * kDesignHeight > int64_t(th) * kDesignWidth)
        w = int(std::lround(double(th) * kDesignWidth / kDesignHeight));
    else
        h = int(std::lround(double(tw) * kDesignHeight / kDesignWidth));
    w = std::clamp(w, 1, tw);
    h = std::clamp(h, 1, th);
    return {float((tw - w) / 2), float((th - h) / 2), float(w), float(h)};
}

void Screen::SetTarget(int targetWidth, int targetHeight, float pixelDensity) {
    Rect fitted = FitColumn(targetWidth, targetHeight);
    Set(int(fitted.width), int(fitted.height), pixelDensity);
    // Must follow Set(), which resets column to start at 0, 0.
    column = fitted;
}

void Screen::Set(int widthPixels, int heightPixels, float pixelDensity) {
    width = widthPixels > 0 ? widthPixels : 1;
    height = heightPixels > 0 ? heightPixels : 1;
    density = pixelDensity > 0 ? pixelDensity : 1.0f;
    safeArea = {0, 0, float(width), float(height)};
    column = {0, 0, float(width), float(height)};
}

} // namespace engine
