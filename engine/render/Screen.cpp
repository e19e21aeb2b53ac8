/*
 * Stores a size of at least 1 by 1 and resets the safe area, so call SetSafeArea afterwards.
 */
#include "engine/render/Screen.h"

namespace engine {

void Screen::Set(int widthPixels, int heightPixels, float pixelDensity) {
    width = widthPixels > 0 ? widthPixels : 1;
    height = heightPixels > 0 ? heightPixels : 1;
    density = pixelDensity > 0 ? pixelDensity : 1.0f;
    safeArea = {0, 0, float(width), float(height)};
}

} // namespace engine
