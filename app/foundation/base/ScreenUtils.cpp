/*
 * Divides each side by the density and applies Pythagoras: 480 x 640 pixels at 160 dpi give 3 x 4
 * inches, so 5.
 */
#include "app/foundation/base/ScreenUtils.h"

#include "platform/core/Runtime.h"

#include <cmath>

float ScreenUtils::DeviceDiagonalSizeInInches() {
    const float dpi = platform::Screen::dpi();
    const float width = static_cast<float>(platform::Screen::width()) / dpi;
    const float height = static_cast<float>(platform::Screen::height()) / dpi;
    return std::sqrt(width * width + height * height);
}
